// The filter plug-in interface as a host and a plug-in see it in memory.
//
// These are our own declarations of the published binary layout. The records are
// shared with hosts we did not build, so field order, widths and packing are a
// stored format: never reorder, never widen, never insert. Every offset the
// plug-in or our command-line host touches is pinned below for 32-bit Windows.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orlo::abi {

using OSErr = int16_t;
using OSType = uint32_t;
using Fixed = int32_t;
using Boolean = uint8_t;  // the interface's one-byte boolean
using Handle = void*;     // opaque: only the host's handle procs look inside

constexpr OSErr noErr = 0;
constexpr OSErr userCanceledErr = -128;
constexpr OSErr memFullErr = -108;
constexpr OSErr paramErr = -50;
constexpr OSErr errPlugInHostInsufficient = -30900;
constexpr OSErr filterBadMode = -30101;  // the picture's mode is not one the filter takes

// Four-character codes are numbers whose first character is the high byte.
constexpr OSType FourCC(const char (&code)[5]) {
    return (OSType(uint8_t(code[0])) << 24) | (OSType(uint8_t(code[1])) << 16) |
           (OSType(uint8_t(code[2])) << 8) | OSType(uint8_t(code[3]));
}

enum FilterSelector : int16_t {
    filterSelectorAbout = 0,
    filterSelectorParameters = 1,
    filterSelectorPrepare = 2,
    filterSelectorStart = 3,
    filterSelectorContinue = 4,
    filterSelectorFinish = 5,
};

enum FilterCase : int16_t {
    filterCaseUnsupported = -1,
    filterCaseFlatImageNoSelection = 1,
    filterCaseFlatImageWithSelection = 2,
    filterCaseFloatingSelection = 3,
    filterCaseEditableTransparencyNoSelection = 4,
    filterCaseEditableTransparencyWithSelection = 5,
    filterCaseProtectedTransparencyNoSelection = 6,
    filterCaseProtectedTransparencyWithSelection = 7,
};

enum PIDialogPlayOptions : int16_t {
    plugInDialogDontDisplay = 0,
    plugInDialogDisplay = 1,
    plugInDialogSilent = 2,
};

enum PIDialogRecordOptions : int16_t {
    plugInDialogOptional = 0,
    plugInDialogRequired = 1,
    plugInDialogNone = 2,
};

constexpr OSType typeInteger = FourCC("long");

#if defined(_WIN32)
#define ORLO_HOST_CALL __cdecl  // the interface's calling convention on Windows
#else
#define ORLO_HOST_CALL
#endif

struct Point16 {
    int16_t v;
    int16_t h;
};

struct Rect16 {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

struct RGBColor16 {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
};

struct PlugInMonitor {
    Fixed gamma;
    Fixed redX, redY;
    Fixed greenX, greenY;
    Fixed blueX, blueY;
    Fixed whiteX, whiteY;
    Fixed ambient;
};

struct PlatformData {
    intptr_t hwnd;  // the host window that owns every window of the plug-in
};

struct AboutRecord {
    void* platformData;  // PlatformData*
    void* sSPBasic;
    void* plugInRef;
    char reserved[244];
};

using PIDescriptorHandle = Handle;
using PIReadDescriptor = void*;
using PIWriteDescriptor = void*;
using DescriptorKeyID = uint32_t;
using DescType = uint32_t;

using OpenReadDescriptorProc = PIReadDescriptor(ORLO_HOST_CALL*)(PIDescriptorHandle,
                                                                 const DescriptorKeyID* keys);
using CloseReadDescriptorProc = OSErr(ORLO_HOST_CALL*)(PIReadDescriptor);
using GetKeyProc = Boolean(ORLO_HOST_CALL*)(PIReadDescriptor, DescriptorKeyID* key,
                                            DescType* type, int32_t* flags);
using GetIntegerProc = OSErr(ORLO_HOST_CALL*)(PIReadDescriptor, int32_t* value);

using OpenWriteDescriptorProc = PIWriteDescriptor(ORLO_HOST_CALL*)();
using CloseWriteDescriptorProc = OSErr(ORLO_HOST_CALL*)(PIWriteDescriptor,
                                                        PIDescriptorHandle* result);
using PutIntegerProc = OSErr(ORLO_HOST_CALL*)(PIWriteDescriptor, DescriptorKeyID, int32_t);

using AnyProc = void*;  // a proc of the interface that this system never calls

struct ReadDescriptorProcs {
    int16_t readDescriptorProcsVersion;
    int16_t numReadDescriptorProcs;
    OpenReadDescriptorProc openReadDescriptorProc;
    CloseReadDescriptorProc closeReadDescriptorProc;
    GetKeyProc getKeyProc;
    GetIntegerProc getIntegerProc;
    AnyProc getFloatProc;
    AnyProc getUnitFloatProc;
    AnyProc getBooleanProc;
    AnyProc getTextProc;
    AnyProc getAliasProc;
    AnyProc getEnumeratedProc;
    AnyProc getClassProc;
    AnyProc getSimpleReferenceProc;
    AnyProc getObjectProc;
    AnyProc getCountProc;
    AnyProc getStringProc;
    AnyProc getPinnedIntegerProc;
    AnyProc getPinnedFloatProc;
    AnyProc getPinnedUnitFloatProc;
};

struct WriteDescriptorProcs {
    int16_t writeDescriptorProcsVersion;
    int16_t numWriteDescriptorProcs;
    OpenWriteDescriptorProc openWriteDescriptorProc;
    CloseWriteDescriptorProc closeWriteDescriptorProc;
    PutIntegerProc putIntegerProc;
    AnyProc putFloatProc;
    AnyProc putUnitFloatProc;
    AnyProc putBooleanProc;
    AnyProc putTextProc;
    AnyProc putAliasProc;
    AnyProc putEnumeratedProc;
    AnyProc putClassProc;
    AnyProc putSimpleReferenceProc;
    AnyProc putObjectProc;
    AnyProc putCountProc;
    AnyProc putStringProc;
    AnyProc putScopedClassProc;
    AnyProc putScopedObjectProc;
};

struct PIDescriptorParameters {
    int16_t descriptorParametersVersion;
    int16_t playInfo;    // PIDialogPlayOptions
    int16_t recordInfo;  // PIDialogRecordOptions
    PIDescriptorHandle descriptor;
    WriteDescriptorProcs* writeDescriptorProcs;
    ReadDescriptorProcs* readDescriptorProcs;
};

using NewPIHandleProc = Handle(ORLO_HOST_CALL*)(int32_t size);
using DisposePIHandleProc = void(ORLO_HOST_CALL*)(Handle);
using GetPIHandleSizeProc = int32_t(ORLO_HOST_CALL*)(Handle);
using SetPIHandleSizeProc = OSErr(ORLO_HOST_CALL*)(Handle, int32_t size);
using LockPIHandleProc = char*(ORLO_HOST_CALL*)(Handle, Boolean moveHigh);
using UnlockPIHandleProc = void(ORLO_HOST_CALL*)(Handle);
using RecoverSpaceProc = void(ORLO_HOST_CALL*)(int32_t size);
using DisposeRegularHandlePIHandleProc = void(ORLO_HOST_CALL*)(Handle);

struct HandleProcs {
    int16_t handleProcsVersion;
    int16_t numHandleProcs;
    NewPIHandleProc newProc;
    DisposePIHandleProc disposeProc;
    GetPIHandleSizeProc getSizeProc;
    SetPIHandleSizeProc setSizeProc;
    LockPIHandleProc lockProc;
    UnlockPIHandleProc unlockProc;
    RecoverSpaceProc recoverSpaceProc;
    DisposeRegularHandlePIHandleProc disposeRegularHandleProc;
};

struct ColorServicesInfo {
    int32_t infoSize;  // the record's own size, checked by the host
    int16_t selector;
    int16_t sourceSpace;
    int16_t resultSpace;
    Boolean resultGamutInfoValid;
    Boolean resultInGamut;
    void* reservedSourceSpaceInfo;
    void* reservedResultSpaceInfo;
    int16_t colorComponents[4];
    void* reserved;
    union {
        void* pickerPrompt;  // Str255*
        Point16* globalSamplePoint;
        int32_t specialColorID;
    } selectorParameter;
};

using TestAbortProc = Boolean(ORLO_HOST_CALL*)();
using ProgressProc = void(ORLO_HOST_CALL*)(int32_t done, int32_t total);
using ColorServicesProc = OSErr(ORLO_HOST_CALL*)(ColorServicesInfo* info);

// The filter record alone is packed to 4 bytes, on every width; the records it
// points to keep their natural alignment (which differs only on 64 bits).
#pragma pack(push, 4)
struct FilterRecord {
    int32_t serialNumber;
    TestAbortProc abortProc;
    ProgressProc progressProc;
    Handle parameters;
    Point16 imageSize;
    int16_t planes;
    Rect16 filterRect;
    RGBColor16 background;
    RGBColor16 foreground;
    int32_t maxSpace;
    int32_t bufferSpace;
    Rect16 inRect;
    int16_t inLoPlane;
    int16_t inHiPlane;
    Rect16 outRect;
    int16_t outLoPlane;
    int16_t outHiPlane;
    void* inData;
    int32_t inRowBytes;
    void* outData;
    int32_t outRowBytes;
    Boolean isFloating;
    Boolean haveMask;
    Boolean autoMask;
    Rect16 maskRect;
    void* maskData;
    int32_t maskRowBytes;
    uint8_t backColor[4];
    uint8_t foreColor[4];
    OSType hostSig;
    AnyProc hostProc;
    int16_t imageMode;
    Fixed imageHRes;
    Fixed imageVRes;
    Point16 floatCoord;
    Point16 wholeSize;
    PlugInMonitor monitor;
    PlatformData* platformData;
    void* bufferProcs;
    void* resourceProcs;
    AnyProc processEvent;
    AnyProc displayPixels;
    HandleProcs* handleProcs;
    Boolean supportsDummyChannels;
    Boolean supportsAlternateLayouts;
    int16_t wantLayout;
    int16_t filterCase;
    int16_t dummyPlaneValue;
    void* premiereHook;
    AnyProc advanceState;
    Boolean supportsAbsolute;
    Boolean wantsAbsolute;
    AnyProc getPropertyObsolete;
    Boolean cannotUndo;
    Boolean supportsPadding;
    int16_t inputPadding;
    int16_t outputPadding;
    int16_t maskPadding;
    char samplingSupport;
    char reservedByte;
    Fixed inputRate;
    Fixed maskRate;
    ColorServicesProc colorServices;
    int16_t inLayerPlanes;
    int16_t inTransparencyMask;
    int16_t inLayerMasks;
    int16_t inInvertedLayerMasks;
    int16_t inNonLayerPlanes;
    int16_t outLayerPlanes;
    int16_t outTransparencyMask;
    int16_t outLayerMasks;
    int16_t outInvertedLayerMasks;
    int16_t outNonLayerPlanes;
    int16_t absLayerPlanes;
    int16_t absTransparencyMask;
    int16_t absLayerMasks;
    int16_t absInvertedLayerMasks;
    int16_t absNonLayerPlanes;
    int16_t inPreDummyPlanes;
    int16_t inPostDummyPlanes;
    int16_t outPreDummyPlanes;
    int16_t outPostDummyPlanes;
    int32_t inColumnBytes;
    int32_t inPlaneBytes;
    int32_t outColumnBytes;
    int32_t outPlaneBytes;
    void* imageServicesProcs;
    void* propertyProcs;
    int16_t inTileHeight;
    int16_t inTileWidth;
    Point16 inTileOrigin;
    int16_t absTileHeight;
    int16_t absTileWidth;
    Point16 absTileOrigin;
    int16_t outTileHeight;
    int16_t outTileWidth;
    Point16 outTileOrigin;
    int16_t maskTileHeight;
    int16_t maskTileWidth;
    Point16 maskTileOrigin;
    PIDescriptorParameters* descriptorParameters;
    void* errorString;
    void* channelPortProcs;
    void* documentInfo;
    void* sSPBasic;
    void* plugInRef;
    int32_t depth;
    char reserved[66];  // hosts allocate at least the published size
};

#pragma pack(pop)

using PluginEntryProc = void(ORLO_HOST_CALL*)(int16_t selector, void* filterRecord,
                                              intptr_t* data, int16_t* result);

}  // namespace orlo::abi

#if defined(_WIN32) && defined(__i386__)
// The published 32-bit Windows layout, field by field.
namespace orlo::abi::layout_check {
#define ORLO_PIN(record, field, offset) \
    static_assert(offsetof(record, field) == (offset), #record "." #field)
ORLO_PIN(FilterRecord, abortProc, 4);
ORLO_PIN(FilterRecord, progressProc, 8);
ORLO_PIN(FilterRecord, imageSize, 16);
ORLO_PIN(FilterRecord, planes, 20);
ORLO_PIN(FilterRecord, inRect, 52);
ORLO_PIN(FilterRecord, inLoPlane, 60);
ORLO_PIN(FilterRecord, inHiPlane, 62);
ORLO_PIN(FilterRecord, outRect, 64);
ORLO_PIN(FilterRecord, outLoPlane, 72);
ORLO_PIN(FilterRecord, outHiPlane, 74);
ORLO_PIN(FilterRecord, inData, 76);
ORLO_PIN(FilterRecord, inRowBytes, 80);
ORLO_PIN(FilterRecord, outData, 84);
ORLO_PIN(FilterRecord, outRowBytes, 88);
ORLO_PIN(FilterRecord, haveMask, 93);
ORLO_PIN(FilterRecord, maskRect, 96);
ORLO_PIN(FilterRecord, maskData, 104);
ORLO_PIN(FilterRecord, maskRowBytes, 108);
ORLO_PIN(FilterRecord, backColor, 112);
ORLO_PIN(FilterRecord, foreColor, 116);
ORLO_PIN(FilterRecord, imageMode, 128);
ORLO_PIN(FilterRecord, monitor, 148);
ORLO_PIN(FilterRecord, platformData, 188);
ORLO_PIN(FilterRecord, handleProcs, 208);
ORLO_PIN(FilterRecord, filterCase, 216);
ORLO_PIN(FilterRecord, colorServices, 256);
ORLO_PIN(FilterRecord, inColumnBytes, 300);
ORLO_PIN(FilterRecord, descriptorParameters, 356);
ORLO_PIN(FilterRecord, depth, 380);
static_assert(sizeof(FilterRecord) == 452, "FilterRecord size");
ORLO_PIN(PlatformData, hwnd, 0);
ORLO_PIN(AboutRecord, platformData, 0);
ORLO_PIN(PIDescriptorParameters, playInfo, 2);
ORLO_PIN(PIDescriptorParameters, recordInfo, 4);
ORLO_PIN(PIDescriptorParameters, descriptor, 8);
ORLO_PIN(PIDescriptorParameters, writeDescriptorProcs, 12);
ORLO_PIN(PIDescriptorParameters, readDescriptorProcs, 16);
ORLO_PIN(ReadDescriptorProcs, openReadDescriptorProc, 4);
ORLO_PIN(ReadDescriptorProcs, closeReadDescriptorProc, 8);
ORLO_PIN(ReadDescriptorProcs, getKeyProc, 12);
ORLO_PIN(ReadDescriptorProcs, getIntegerProc, 16);
ORLO_PIN(WriteDescriptorProcs, openWriteDescriptorProc, 4);
ORLO_PIN(WriteDescriptorProcs, closeWriteDescriptorProc, 8);
ORLO_PIN(WriteDescriptorProcs, putIntegerProc, 12);
ORLO_PIN(HandleProcs, newProc, 4);
ORLO_PIN(HandleProcs, disposeProc, 8);
ORLO_PIN(HandleProcs, getSizeProc, 12);
ORLO_PIN(HandleProcs, lockProc, 20);
ORLO_PIN(HandleProcs, unlockProc, 24);
ORLO_PIN(ColorServicesInfo, selector, 4);
ORLO_PIN(ColorServicesInfo, sourceSpace, 6);
ORLO_PIN(ColorServicesInfo, resultSpace, 8);
ORLO_PIN(ColorServicesInfo, colorComponents, 20);
ORLO_PIN(ColorServicesInfo, selectorParameter, 32);
static_assert(sizeof(ColorServicesInfo) == 36, "ColorServicesInfo size");
#undef ORLO_PIN
}  // namespace orlo::abi::layout_check
#endif

#if defined(_WIN32) && defined(__x86_64__)
// The published 64-bit Windows layout: pointers and handles take 8 bytes; the
// filter record keeps its 4-byte packing, the other records align naturally.
namespace orlo::abi::layout_check {
#define ORLO_PIN(record, field, offset) \
    static_assert(offsetof(record, field) == (offset), #record "." #field)
ORLO_PIN(FilterRecord, abortProc, 4);
ORLO_PIN(FilterRecord, progressProc, 12);
ORLO_PIN(FilterRecord, imageSize, 28);
ORLO_PIN(FilterRecord, planes, 32);
ORLO_PIN(FilterRecord, inRect, 64);
ORLO_PIN(FilterRecord, inLoPlane, 72);
ORLO_PIN(FilterRecord, inHiPlane, 74);
ORLO_PIN(FilterRecord, outRect, 76);
ORLO_PIN(FilterRecord, outLoPlane, 84);
ORLO_PIN(FilterRecord, outHiPlane, 86);
ORLO_PIN(FilterRecord, inData, 88);
ORLO_PIN(FilterRecord, inRowBytes, 96);
ORLO_PIN(FilterRecord, outData, 100);
ORLO_PIN(FilterRecord, outRowBytes, 108);
ORLO_PIN(FilterRecord, haveMask, 113);
ORLO_PIN(FilterRecord, maskRect, 116);
ORLO_PIN(FilterRecord, maskData, 124);
ORLO_PIN(FilterRecord, maskRowBytes, 132);
ORLO_PIN(FilterRecord, backColor, 136);
ORLO_PIN(FilterRecord, foreColor, 140);
ORLO_PIN(FilterRecord, imageMode, 156);
ORLO_PIN(FilterRecord, monitor, 176);
ORLO_PIN(FilterRecord, platformData, 216);
ORLO_PIN(FilterRecord, handleProcs, 256);
ORLO_PIN(FilterRecord, filterCase, 268);
ORLO_PIN(FilterRecord, colorServices, 320);
ORLO_PIN(FilterRecord, inColumnBytes, 368);
ORLO_PIN(FilterRecord, descriptorParameters, 432);
ORLO_PIN(FilterRecord, depth, 480);
static_assert(sizeof(FilterRecord) == 552, "FilterRecord size");
ORLO_PIN(PlatformData, hwnd, 0);
ORLO_PIN(AboutRecord, platformData, 0);
ORLO_PIN(PIDescriptorParameters, playInfo, 2);
ORLO_PIN(PIDescriptorParameters, recordInfo, 4);
ORLO_PIN(PIDescriptorParameters, descriptor, 8);
ORLO_PIN(PIDescriptorParameters, writeDescriptorProcs, 16);
ORLO_PIN(PIDescriptorParameters, readDescriptorProcs, 24);
ORLO_PIN(ReadDescriptorProcs, openReadDescriptorProc, 8);
ORLO_PIN(ReadDescriptorProcs, closeReadDescriptorProc, 16);
ORLO_PIN(ReadDescriptorProcs, getKeyProc, 24);
ORLO_PIN(ReadDescriptorProcs, getIntegerProc, 32);
ORLO_PIN(WriteDescriptorProcs, openWriteDescriptorProc, 8);
ORLO_PIN(WriteDescriptorProcs, closeWriteDescriptorProc, 16);
ORLO_PIN(WriteDescriptorProcs, putIntegerProc, 24);
ORLO_PIN(HandleProcs, newProc, 8);
ORLO_PIN(HandleProcs, disposeProc, 16);
ORLO_PIN(HandleProcs, getSizeProc, 24);
ORLO_PIN(HandleProcs, lockProc, 40);
ORLO_PIN(HandleProcs, unlockProc, 48);
ORLO_PIN(ColorServicesInfo, selector, 4);
ORLO_PIN(ColorServicesInfo, sourceSpace, 6);
ORLO_PIN(ColorServicesInfo, resultSpace, 8);
ORLO_PIN(ColorServicesInfo, reservedSourceSpaceInfo, 16);
ORLO_PIN(ColorServicesInfo, colorComponents, 32);
ORLO_PIN(ColorServicesInfo, selectorParameter, 48);
static_assert(sizeof(ColorServicesInfo) == 56, "ColorServicesInfo size");
#undef ORLO_PIN
}  // namespace orlo::abi::layout_check
#endif
