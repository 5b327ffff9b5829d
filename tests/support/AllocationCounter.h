#pragma once
// Counts the heap allocations a stretch of test code makes, through the benchmarks' replaced
// global operator new. Include it from exactly one source file of a test executable (the
// replacements are definitions); every test of that executable then runs on the counting
// allocator, which only adds a relaxed atomic increment.
#include <cstdint>

#include "bench/support/AllocationCounter.h"

namespace testsupport {

/// Allocations made since it was constructed (or last reset).
class AllocationCount {
  public:
    AllocationCount() : mStart(benchalloc::Count()) {}
    uint64_t Made() const { return benchalloc::Count() - mStart; }
    void Reset() { mStart = benchalloc::Count(); }

  private:
    uint64_t mStart;
};

}  // namespace testsupport
