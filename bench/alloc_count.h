#pragma once

#include <cstdint>

// Calls of the global operator new in this executable since it started.
uint64_t HeapAllocationCount();
