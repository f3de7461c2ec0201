// The output file written while the plug-in renders: the rows the plug-in
// has finished go to the encoder as it computes the next, and the file is
// complete soon after the plug-in returns.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "hosts/common/filter_session.h"
#include "hosts/common/image_io.h"
#include "hosts/common/row_feed.h"

namespace orlo::hosts {

class EarlyOutput final : public OutputWatcher {
public:
    EarlyOutput(const OutputPlan& plan, const PictureMetadata* metadata) : plan_(plan), metadata_(metadata) {}
    ~EarlyOutput() override { write_.reset(); }

    void Watch(const Image& output) override {
        feed_.emplace(output);
        write_ = EarlyWrite::Begin(plan_, *feed_, output, metadata_);
    }
    void Unwatch() override { write_.reset(); }

    // The plug-in's progress, on its thread.
    void Progress(int32_t done, int32_t total) {
        if (write_) feed_->Progress(done, total);
    }
    // Once the plug-in has returned with success. True: the picture is
    // written. False: nothing is (the plan is not written this way, or rows
    // taken early changed after), and WritePicture is to write it.
    bool Complete(const IoProgress& progress) {
        if (!write_) return false;
        const std::unique_ptr<EarlyWrite> write = std::move(write_);
        return write->Complete(progress);
    }

private:
    const OutputPlan plan_;
    const PictureMetadata* metadata_;
    std::optional<RowFeed> feed_;
    std::unique_ptr<EarlyWrite> write_;  // before feed_ in destruction: it takes from the feed
};

}  // namespace orlo::hosts
