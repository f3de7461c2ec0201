/*
 * Runs a batch as child processes of this same executable, each with its standard error going to a
 * temporary file. RunBatchJobs keeps up to `jobs` of them going, waits for whichever ends next,
 * and holds its outcome back until every earlier job has been reported. All of this happens on the
 * calling thread, the callbacks included. The remaining functions work out how many jobs to run
 * and how many threads each one gets.
 */
#include "hosts/orlo3d/batch_jobs.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <thread>

#include "hosts/common/host_error.h"

extern char** environ;

namespace orlo::cli {
namespace {

// A running picture holds its input and output, some 6 bytes a pixel: a
// 24-megapixel photo takes about 150 MB. The default leaves room for that many
// jobs in a quarter of the memory, and never more jobs than cores.
constexpr long long kMemoryPerJob = 200ll << 20;
constexpr long long kMemoryShare = 4;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using ScopedFile = std::unique_ptr<std::FILE, FileCloser>;

struct RunningJob {
    pid_t process = 0;
    // tmpfile's file is deleted when it is closed, so nothing is left on disk.
    ScopedFile report;  // the job's standard error, read once it has ended
};

std::string ReadAll(std::FILE* file) {
    std::string text;
    // The job wrote through a duplicate of this descriptor, which shares its file position, so
    // reading has to go back to the start first.
    std::rewind(file);
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
    return text;
}

std::vector<std::string> JobEnvironment(const char* variable, int threads) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
    // A value the user has set already is inherited as it is and wins over the computed one.
    if (!std::getenv(variable)) environment.push_back(std::string(variable) + "=" + std::to_string(threads));
    return environment;
}

// The pointers lead into `texts`, which must neither change nor go away while they are used. The
// null at the end is how posix_spawn finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

RunningJob StartJob(std::vector<std::string> arguments, std::vector<std::string>& environment) {
    RunningJob job;
    job.report.reset(std::tmpfile());
    if (!job.report) {
        throw HostError(std::string("cannot start a job: no temporary file (") + std::strerror(errno) + ")");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fileno(job.report.get()), STDERR_FILENO);
    // The program name has to go in before Pointers is called, as inserting moves the strings.
    arguments.insert(arguments.begin(), "orlo3d");
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    const int result = posix_spawn(&job.process, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number instead of setting errno, hence `result` here.
    if (result != 0) throw HostError(std::string("cannot start a job: ") + std::strerror(result));
    return job;
}

// A job that exits with 3 gives 3; one ended by signal 9 gives 137.
int ExitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

}  // namespace

bool BatchJobsAvailable() { return true; }

int JobRenderThreads(size_t index, size_t count, int jobs, int cores) {
    // Counts the jobs from this one to the last, at most `jobs`, and divides the cores by that,
    // rounding up. With 10 pictures, 4 jobs and 8 cores, job 0 gets 2 threads, job 8 gets 4 and
    // job 9 all 8.
    const size_t beside = std::max<size_t>(1, std::min(size_t(jobs), count - std::min(index, count - 1)));
    return std::max(1, int((size_t(cores) + beside - 1) / beside));
}

// hardware_concurrency may answer 0 when the number is not known.
int HardwareThreads() { return std::max(1, int(std::thread::hardware_concurrency())); }

int DefaultBatchJobs(size_t pictures) {
    const long long memory = (long long)sysconf(_SC_PHYS_PAGES) * (long long)sysconf(_SC_PAGESIZE);
    // With 16 GiB, a quarter is 4096 MiB, which at 200 MiB a job allows 20. When sysconf cannot
    // tell the memory, one job runs.
    const long long byMemory = memory > 0 ? std::max(1ll, memory / kMemoryShare / kMemoryPerJob) : 1;
    return int(std::max<long long>(1, std::min({(long long)pictures, (long long)HardwareThreads(), byMemory})));
}

void RunBatchJobs(size_t count, int jobs, const std::function<std::vector<std::string>(size_t)>& arguments,
                  const char* threadsVariable, const std::function<bool()>& stop,
                  const std::function<void(size_t, const JobOutcome&)>& finished) {
    std::map<pid_t, size_t> running;
    // Indexed by job, so that each report file stays open until its job has ended and been read.
    std::vector<RunningJob> started(count);
    std::map<size_t, JobOutcome> ended;
    size_t next = 0, reported = 0;
    while (reported < count) {
        // Jobs start in index order, and stop() is asked before each one. Once it answers true,
        // those already running are still waited for and reported.
        while (running.size() < size_t(jobs) && next < count && !stop()) {
            std::vector<std::string> environment =
                JobEnvironment(threadsVariable, JobRenderThreads(next, count, jobs, HardwareThreads()));
            started[next] = StartJob(arguments(next), environment);
            running.emplace(started[next].process, next);
            ++next;
        }
        if (running.empty()) break;  // stopped: nothing more will end
        int status = 0;
        const pid_t process = waitpid(-1, &status, 0);
        if (process < 0) {
            if (errno == EINTR) continue;
            throw HostError(std::string("cannot wait for a job: ") + std::strerror(errno));
        }
        const auto found = running.find(process);
        // The wait takes any child of this process; one that was not started here is passed over.
        if (found == running.end()) continue;
        const size_t index = found->second;
        running.erase(found);
        ended[index] = {ExitCodeOf(status), ReadAll(started[index].report.get())};
        started[index].report.reset();
        // If job 2 ends first, then 0, then 1, job 0 is reported as it ends, and 1 and 2 together
        // once 1 has ended.
        for (auto at = ended.find(reported); at != ended.end(); at = ended.find(reported)) {
            finished(reported, at->second);
            ended.erase(at);
            ++reported;
        }
    }
}

}  // namespace orlo::cli
