#pragma once
// How the process takes memory from the system.

// Large blocks (1 MiB and more: a file's text, a list of its records) are
// taken from the system on their own and given back as soon as they are
// freed, so that a tool that lets a large input go is no larger for having
// read it. The C library would otherwise keep them for later blocks.
void returnLargeBlocksWhenFreed();
