#pragma once

// What the benchmark reads from the system: the monotonic clock that every
// process of a run shares, peak resident memory and CPU time. No Qt.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qx::bench {

// CLOCK_MONOTONIC in nanoseconds: comparable between the bench and the
// programs it starts.
std::int64_t monotonicNs();
// Peak resident memory of this process (VmHWM), in KiB; -1 if unreadable.
std::int64_t peakResidentKiB();
// CPU time of this process, all threads, user and system, in nanoseconds.
std::int64_t processCpuNs();
// CPU time, user and system, of another process; -1 if it cannot be read.
std::int64_t cpuNsOf(pid_t pid);

// The value at fraction p (0..1) of the sorted values, interpolated.
double percentile(std::vector<double> values, double p);
inline double median(std::vector<double> values) { return percentile(std::move(values), 0.5); }

}  // namespace qx::bench
