/*
 * Answers for a platform where a batch runs one picture at a time: no jobs are offered, and
 * RunBatchJobs throws without starting anything.
 */
#include "hosts/orlo3d/batch_jobs.h"

#include <algorithm>
#include <thread>

#include "hosts/common/host_error.h"

namespace orlo::cli {

bool BatchJobsAvailable() { return false; }

int HardwareThreads() { return std::max(1, int(std::thread::hardware_concurrency())); }

int DefaultBatchJobs(size_t) { return 1; }

// With no other picture beside it, the one running takes every core.
int JobRenderThreads(size_t, size_t, int, int cores) { return cores; }

void RunBatchJobs(size_t, int, const std::function<std::vector<std::string>(size_t)>&, const char*,
                  const std::function<bool()>&, const std::function<void(size_t, const JobOutcome&)>&) {
    throw HostError("--jobs: this build runs the pictures of a batch one at a time");
}

}  // namespace orlo::cli
