#pragma once
// Whether the process can still take a given amount of memory: within its own limits on address space
// and data (ulimit -v, ulimit -d) and within what the machine has available. Asked before a large
// allocation that is better refused with a message than failed half-way through.
#include <QtGlobal>

namespace ostrel::memory {

bool roomFor(qint64 bytes);

}  // namespace ostrel::memory
