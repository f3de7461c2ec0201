// A batch's pictures in processes of their own, several at a time: the
// plug-in keeps state for the one host thread of its process, so pictures
// run side by side only in separate processes. Each job is this program again,
// on one picture of the batch; what it says is passed on in the batch's order.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "hosts/orlo3d/host_library.h"

namespace orlo::cli {

// Whether this platform runs jobs (elsewhere a batch runs one picture at a time).
bool BatchJobsAvailable();

// The machine's hardware threads, at least 1.
int HardwareThreads();

// How many pictures run at once by default: enough to keep every core busy
// through the reading and writing, which use few threads, while the memory of
// each running picture stays within a part of the machine's.
int DefaultBatchJobs(size_t pictures);

struct JobOutcome {
    int exitCode = 0;    // the job's exit code; 128 + the signal when one ended it
    std::string report;  // what the job wrote on standard error
};

// The render threads of job `index` of `count`, at most `jobs` at a time, on
// `cores`: the cores shared among the jobs that can still run beside it, so
// that the last pictures of a batch, which run with fewer beside them, take
// the cores the others leave.
int JobRenderThreads(size_t index, size_t count, int jobs, int cores);

// Runs jobs 0 .. count - 1, at most `jobs` at a time, job i being this program
// with `arguments(i)` (without the program name) and the environment variable
// `threadsVariable` set to JobRenderThreads unless it is set already.
// `finished` is called for each job in the order of the jobs, as soon as it
// and every job before it have ended. No job is started once `stop()`
// answers true.
void RunBatchJobs(size_t count, int jobs, const std::function<std::vector<std::string>(size_t)>& arguments,
                  const char* threadsVariable, const std::function<bool()>& stop,
                  const std::function<void(size_t, const JobOutcome&)>& finished);

}  // namespace orlo::cli
