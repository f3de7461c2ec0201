/*
 * Takes one picture through a plug-in's selectors and gathers the result code, output pixels,
 * recorded settings and message into a FilterOutcome. RunFilter converts 16-bit pictures to the
 * interface's sample range and back around RunPicture, which copies the picture into the output,
 * fills a HostSide record and hands both to RunSelectors. That record is the shared state: the
 * plug-in writes the rectangles it wants into it, and RunContinueLoop answers with pixel pointers
 * before the next continue call. A request outside the picture or too many continue calls raise
 * HostError, while the plug-in's own failures come back as result codes.
 */
#include "hosts/common/filter_session.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "hosts/common/host_error.h"
#include "hosts/common/host_handles.h"
#include "hosts/common/interrupt.h"

namespace orlo::hosts {
namespace {

constexpr int16_t kRgbColorMode = 3;
constexpr abi::Fixed kFixedOne = 0x10000;
constexpr abi::Fixed kScreenResolution = 72 * kFixedOne;
// Reported to the plug-in as both maxSpace and bufferSpace. The continue loop does not measure
// requests against it.
constexpr int32_t kBufferSpace = 1 << 30;
constexpr abi::OSType kHostSignature = abi::FourCC("Orlo");
constexpr abi::OSErr errReportString = -30904;
// A plug-in that keeps asking for more is stopped after this many continue calls.
constexpr int kMaxContinueCalls = 4096;
// A full 16-bit sample in the interface's buffers.
constexpr uint32_t kInterfaceSampleMax = 32768;

// The interface's progress and abort procs carry no context: the running job's sink.
const ProgressSink* activeProgress = nullptr;

abi::Boolean ORLO_HOST_CALL HostAbort() { return InterruptRequested(); }

// Two tests are needed: the pointer is null while no job runs, and the std::function behind it may
// be empty, in which case calling it would throw through the plug-in.
void ORLO_HOST_CALL HostProgress(int32_t done, int32_t total) {
    if (activeProgress && *activeProgress) (*activeProgress)(done, total);
}

// Clears the sink at the end of the scope, on an exception too. It keeps the sink's address and no
// copy, so the sink must outlive this object, and jobs must not overlap: the end of one would
// silence the other.
struct ActiveProgress {
    explicit ActiveProgress(const ProgressSink& sink) { activeProgress = &sink; }
    ~ActiveProgress() { activeProgress = nullptr; }
};

bool IsEmpty(const abi::Rect16& r) { return r.right <= r.left || r.bottom <= r.top; }

// Expects a rectangle already found non-empty. Right and bottom are exclusive, so a bottom equal
// to the picture's height is still inside.
bool InsideImage(const abi::Rect16& r, const Image& image) {
    return r.top >= 0 && r.left >= 0 && r.bottom <= image.height && r.right <= image.width;
}

// One buffer the plug-in asked for: a rectangle of the picture and a range of
// planes. When it asks for every plane, it is handed the picture's own rows, as
// a host hands its image buffer: no copy in and none out.
struct PlaneArea {
    abi::Rect16 rect{};
    int lowPlane = 0;
    int planeCount = 0;
    int sampleBytes = 1;
    // Packed storage for a request that covers only some planes; it stays empty when `direct` is
    // set. `direct` is borrowed, so the image's pixels must stay in place while the area is in
    // use.
    std::vector<uint8_t> bytes;
    uint8_t* direct = nullptr;  // the first pixel in the picture itself
    int32_t directRowBytes = 0;

    int Width() const { return rect.right - rect.left; }
    // Planes 0 to 2 of an 8-bit RGBA picture over 10 pixels give packed rows of 10 * 3 * 1 = 30
    // bytes. A shared area reports the picture's own row length instead, however narrow the
    // rectangle.
    int32_t RowBytes() const { return direct ? directRowBytes : int32_t(Width()) * planeCount * sampleBytes; }
    void* Data() { return direct ? static_cast<void*>(direct) : bytes.empty() ? nullptr : bytes.data(); }
};

// The plug-in reads the input through the same pointer type it writes the output
// with; it does not write to the input.
void ShareRows(PlaneArea& area, const Image& image) {
    // Rows can be shared only when the planes asked for are exactly the picture's, because the
    // plug-in then expects the same interleaving. With left = 3 in an 8-bit RGBA picture, the area
    // starts 3 * 4 = 12 bytes into the row.
    if (area.planeCount == 0 || area.lowPlane != 0 || area.planeCount != image.channels) return;
    area.direct = const_cast<uint8_t*>(image.Row(area.rect.top)) + size_t(area.rect.left) * image.PixelBytes();
    area.directRowBytes = int32_t(image.RowBytes());
}

// The plane range is inclusive at both ends. An empty rectangle returns before the plane check, so
// the plane numbers beside it are ignored and the plug-in gets a null pointer. Owned storage is
// only sized here; CopyIn fills it.
PlaneArea RequestedArea(const char* what, const abi::Rect16& rect, int lowPlane, int highPlane,
                        const Image& image) {
    PlaneArea area;
    if (IsEmpty(rect)) return area;
    if (!InsideImage(rect, image)) {
        throw HostError(std::string("the plug-in asked for ") + what + " pixels outside the picture");
    }
    if (lowPlane < 0 || highPlane < lowPlane || highPlane >= image.channels) {
        throw HostError(std::string("the plug-in asked for ") + what + " planes " + std::to_string(lowPlane) +
                       " to " + std::to_string(highPlane) + " of a picture with " +
                       std::to_string(image.channels));
    }
    area.rect = rect;
    area.lowPlane = lowPlane;
    area.planeCount = highPlane - lowPlane + 1;
    area.sampleBytes = image.sampleBytes;
    ShareRows(area, image);
    if (!area.direct) area.bytes.resize(size_t(area.RowBytes()) * size_t(rect.bottom - rect.top));
    return area;
}

// Gathers the chosen planes pixel by pixel: the source advances by a whole pixel, the target only
// by the planes kept. For planes 1 to 2 of 8-bit RGBA it starts 1 byte in, copies 2 bytes and
// advances 4.
void CopyIn(PlaneArea& area, const Image& image) {
    if (area.direct) return;
    uint8_t* to = area.bytes.data();
    const size_t planeBytes = size_t(area.planeCount) * size_t(image.sampleBytes);
    for (int y = area.rect.top; y < area.rect.bottom; ++y) {
        const uint8_t* from = image.Row(y) + size_t(area.rect.left) * image.PixelBytes() +
                              size_t(area.lowPlane) * size_t(image.sampleBytes);
        for (int x = 0; x < area.Width(); ++x, from += image.PixelBytes(), to += planeBytes) {
            std::memcpy(to, from, planeBytes);
        }
    }
}

// Scatters the planes back with the same offsets as CopyIn; planes that were not asked for keep
// their values. A shared area needs no copy, since the plug-in wrote into the picture itself.
void CopyOut(const PlaneArea& area, Image& image) {
    if (area.direct) return;
    const uint8_t* from = area.bytes.data();
    const size_t planeBytes = size_t(area.planeCount) * size_t(image.sampleBytes);
    for (int y = area.rect.top; y < area.rect.bottom; ++y) {
        uint8_t* to = image.Row(y) + size_t(area.rect.left) * image.PixelBytes() +
                      size_t(area.lowPlane) * size_t(image.sampleBytes);
        for (int x = 0; x < area.Width(); ++x, to += image.PixelBytes(), from += planeBytes) {
            std::memcpy(to, from, planeBytes);
        }
    }
}

// A request made when there is no mask gets an empty area, hence a null maskData, and no error.
// Unlike RequestedArea, this also fills the area.
PlaneArea MaskArea(const abi::Rect16& rect, const Image* mask) {
    PlaneArea area;
    if (!mask || IsEmpty(rect)) return area;
    if (!InsideImage(rect, *mask)) throw HostError("the plug-in asked for mask pixels outside the picture");
    area.rect = rect;
    area.planeCount = 1;
    area.sampleBytes = mask->sampleBytes;
    ShareRows(area, *mask);
    if (!area.direct) area.bytes.resize(size_t(area.RowBytes()) * size_t(rect.bottom - rect.top));
    CopyIn(area, *mask);
    return area;
}

int16_t FilterCaseFor(const FilterJob& job) {
    const bool alpha = job.picture->channels == 4;
    if (alpha) {
        return job.mask ? abi::filterCaseEditableTransparencyWithSelection
                        : abi::filterCaseEditableTransparencyNoSelection;
    }
    return job.mask ? abi::filterCaseFlatImageWithSelection : abi::filterCaseFlatImageNoSelection;
}

// Everything the record points to lives here, for the length of one job.
struct HostSide {
    abi::FilterRecord record{};
    abi::PlatformData platform{};
    abi::PIDescriptorParameters descriptorParameters{};
    std::array<uint8_t, 256> errorString{};  // a length-prefixed string
    intptr_t pluginData = 0;
};

// The record receives addresses inside `host`, so `host` must not be moved or copied while
// selectors are still to be called.
void FillRecord(HostSide& host, const FilterJob& job) {
    const Image& picture = *job.picture;
    abi::FilterRecord& r = host.record;
    r.abortProc = HostAbort;
    r.progressProc = HostProgress;
    r.imageSize = {int16_t(picture.height), int16_t(picture.width)};
    r.planes = int16_t(picture.channels);
    r.filterRect = {0, 0, int16_t(picture.height), int16_t(picture.width)};
    // 16-bit channels: each byte twice.
    constexpr uint16_t kByteTwice = 0x0101;
    // Full white stays full in 16 bits: 0xFF * 0x0101 = 0xFFFF, where a shift by 8 would stop at
    // 0xFF00.
    r.background = {uint16_t(kHostBackground[0] * kByteTwice), uint16_t(kHostBackground[1] * kByteTwice),
                    uint16_t(kHostBackground[2] * kByteTwice)};
    r.foreground = {uint16_t(kHostForeground[0] * kByteTwice), uint16_t(kHostForeground[1] * kByteTwice),
                    uint16_t(kHostForeground[2] * kByteTwice)};
    for (int c = 0; c < 3; ++c) r.backColor[c] = kHostBackground[c];
    r.maxSpace = kBufferSpace;
    r.bufferSpace = kBufferSpace;
    r.haveMask = job.mask != nullptr;
    r.hostSig = kHostSignature;
    r.imageMode = kRgbColorMode;
    r.imageHRes = kScreenResolution;
    r.imageVRes = kScreenResolution;
    r.wholeSize = r.imageSize;
    r.platformData = &host.platform;
    r.handleProcs = HostHandleProcs();
    r.filterCase = FilterCaseFor(job);
    r.inputRate = kFixedOne;
    r.maskRate = kFixedOne;
    r.depth = picture.sampleBytes == 2 ? 16 : 8;
    r.errorString = host.errorString.data();

    abi::PIDescriptorParameters& d = host.descriptorParameters;
    d.playInfo = job.dialogInDescriptor ? abi::plugInDialogDisplay : abi::plugInDialogDontDisplay;
    d.recordInfo = abi::plugInDialogOptional;
    // This handle is the host's to release: CollectRecordedSettings disposes of whichever handle
    // stands in the field after the run.
    d.descriptor = job.settings ? NewSettingsDescriptor(*job.settings) : nullptr;
    d.readDescriptorProcs = HostReadDescriptorProcs();
    d.writeDescriptorProcs = HostWriteDescriptorProcs();
    r.descriptorParameters = &d;
}

int16_t Call(abi::PluginEntryProc entry, int16_t selector, HostSide& host) {
    // Starts as success, so a plug-in that leaves the result untouched counts as having succeeded.
    // pluginData keeps its value between calls, which lets the plug-in find its state again at the
    // next selector.
    int16_t result = abi::noErr;
    entry(selector, &host.record, &host.pluginData, &result);
    return result;
}

// Runs continue until the plug-in empties its rectangles; false on a failure result.
bool RunContinueLoop(abi::PluginEntryProc entry, HostSide& host, const FilterJob& job, FilterOutcome& outcome) {
    abi::FilterRecord& r = host.record;
    for (int call = 0; call < kMaxContinueCalls; ++call) {
        // Tested before the first call too: if start leaves all three rectangles empty, there is
        // no continue call. One non-empty rectangle is enough to go on.
        if (IsEmpty(r.inRect) && IsEmpty(r.outRect) && IsEmpty(r.maskRect)) return true;
        PlaneArea in = RequestedArea("input", r.inRect, r.inLoPlane, r.inHiPlane, *job.picture);
        PlaneArea out = RequestedArea("output", r.outRect, r.outLoPlane, r.outHiPlane, outcome.output);
        PlaneArea mask = MaskArea(r.maskRect, job.mask);
        CopyIn(in, *job.picture);
        // The output area is filled beforehand as well, so pixels the plug-in leaves alone are
        // copied back unchanged and not as zeros.
        CopyIn(out, outcome.output);
        r.inData = in.Data();
        r.inRowBytes = in.RowBytes();
        r.outData = out.Data();
        r.outRowBytes = out.RowBytes();
        r.maskData = mask.Data();
        r.maskRowBytes = mask.RowBytes();

        outcome.result = Call(entry, abi::filterSelectorContinue, host);
        // The areas end with this turn, so the record must not keep pointers into them. On failure
        // an owned output area is dropped, while writes to shared rows are already in the output.
        r.inData = r.outData = r.maskData = nullptr;
        if (outcome.result != abi::noErr) return false;
        CopyOut(out, outcome.output);
    }
    throw HostError("the plug-in did not finish after " + std::to_string(kMaxContinueCalls) + " continue calls");
}

// The settings are read before the handle is released, because they live in its bytes.
void CollectRecordedSettings(HostSide& host, FilterOutcome& outcome) {
    abi::PIDescriptorHandle& descriptor = host.descriptorParameters.descriptor;
    if (descriptor) {
        outcome.recorded = SettingsFromDescriptor(descriptor);
        DisposeHostHandle(descriptor);
        descriptor = nullptr;
    }
    // The length byte is at most 255, so the text ends within the 256-byte array. The array starts
    // zeroed, which leaves the message empty when the plug-in sets none.
    const uint8_t length = host.errorString[0];
    outcome.pluginMessage.assign(host.errorString.begin() + 1, host.errorString.begin() + 1 + length);
}

// Every 16-bit sample carried between 0 .. from and 0 .. to, rounded.
Image WithSampleRange(const Image& image, uint32_t from, uint32_t to) {
    Image out = image;
    for (size_t i = 0; i + 1 < out.pixels.size(); i += 2) {
        uint16_t v;
        std::memcpy(&v, out.pixels.data() + i, 2);
        // From 32768 to 65535, a sample of 16384 becomes (16384 * 65535 + 16384) / 32768 = 32768.
        // The clamp stops a plug-in's value above 32768 from passing the target range and wrapping
        // in uint16_t. In both directions the sum stays below 2^31, so uint32_t holds it.
        v = uint16_t((std::min<uint32_t>(v, from) * to + from / 2) / from);
        std::memcpy(out.pixels.data() + i, &v, 2);
    }
    return out;
}

Image ToInterfaceRange(const Image& image) { return WithSampleRange(image, kDeepFileSampleMax, kInterfaceSampleMax); }
Image FromInterfaceRange(const Image& image) { return WithSampleRange(image, kInterfaceSampleMax, kDeepFileSampleMax); }

// A failure result from parameters, prepare or start ends the run there, without a finish call.
void RunSelectors(abi::PluginEntryProc entry, HostSide& host, const FilterJob& job, FilterOutcome& outcome) {
    if (job.showDialog) {
        outcome.result = Call(entry, abi::filterSelectorParameters, host);
        if (outcome.result != abi::noErr) return;
    }
    outcome.result = Call(entry, abi::filterSelectorPrepare, host);
    if (outcome.result != abi::noErr) return;
    outcome.result = Call(entry, abi::filterSelectorStart, host);
    if (outcome.result != abi::noErr) return;
    const bool finished = RunContinueLoop(entry, host, job, outcome);
    // A started plug-in always gets its finish call, to release what start took.
    const int16_t finish = Call(entry, abi::filterSelectorFinish, host);
    // After a failed continue its own code stands; the result of finish counts only when the loop
    // completed.
    if (finished) outcome.result = finish;
}

FilterOutcome RunPicture(abi::PluginEntryProc entry, const FilterJob& job, const ProgressSink& progress) {
    FilterOutcome outcome;
    outcome.output = CopyOfImage(*job.picture);
    if (job.outputWatcher) job.outputWatcher->Watch(outcome.output);
    HostSide host;
    FillRecord(host, job);
    const ActiveProgress activeSink(progress);
    try {
        RunSelectors(entry, host, job, outcome);
    } catch (...) {
        // The watcher must let go before the exception destroys `outcome` and its pixels.
        // Collecting then serves to release the descriptor handle, since the outcome itself is
        // lost.
        if (job.outputWatcher) job.outputWatcher->Unwatch();
        CollectRecordedSettings(host, outcome);
        throw;
    }
    CollectRecordedSettings(host, outcome);
    return outcome;
}

}  // namespace

FilterOutcome RunFilter(abi::PluginEntryProc entry, const FilterJob& given, const ProgressSink& progress) {
    if (given.picture->sampleBytes == 2) {
        // The interface's 16-bit samples run 0 .. 32768, a file's 0 .. 65535:
        // the picture (and the selection, at the picture's depth) go in at the
        // interface's range and the output comes back at the file's.
        const Image picture = ToInterfaceRange(*given.picture);
        std::optional<Image> mask;
        // An 8-bit selection is widened first and scaled after: 255 becomes 65535, then 32768.
        if (given.mask) mask = ToInterfaceRange(WithSampleBytes(*given.mask, 2));
        FilterJob job = given;
        job.outputWatcher = nullptr;
        job.picture = &picture;
        job.mask = mask ? &*mask : nullptr;
        FilterOutcome outcome = RunPicture(entry, job, progress);
        outcome.output = FromInterfaceRange(outcome.output);
        return outcome;
    }
    return RunPicture(entry, given, progress);
}

// The plug-in's message is quoted only with errReportString or userCanceledErr; for other codes
// the text follows from the code alone. "No room" with errReportString reads "the plug-in stopped:
// No room (result -30904)".
std::string DescribeFailure(const FilterOutcome& outcome) {
    const std::string code = " (result " + std::to_string(outcome.result) + ")";
    if (!outcome.pluginMessage.empty() &&
        (outcome.result == errReportString || outcome.result == abi::userCanceledErr)) {
        return "the plug-in stopped: " + outcome.pluginMessage + code;
    }
    switch (outcome.result) {
        case abi::userCanceledErr:
            return "the plug-in cancelled the render" + code;
        case abi::memFullErr:
            return "the plug-in ran out of memory or found no pixel buffers" + code;
        case -1:
            return "the picture has too few planes for the plug-in" + code;
        default:
            return "the plug-in failed" + code;
    }
}

}  // namespace orlo::hosts
