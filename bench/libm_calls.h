#pragma once

// The maths library's calls of the code linked into the benchmark program,
// seen through the linker's --wrap: while a recording is on, each call's
// function and argument are kept, so that a benchmark can replay the very
// calls a computation made, alone and on the same arguments.
#include <vector>

namespace sunrise::bench {

enum class LibmFunction { sin, cos, tan, atan, acos, asin, fmod, floor, ceil, trunc, round };

struct LibmCall {
  LibmFunction function;
  double x;
  double y;  // fmod's divisor
};

// Starts keeping calls (forgetting earlier ones); stop returns them.
void startRecording();
std::vector<LibmCall> stopRecording();

// Makes the call again, through the library itself.
double replay(const LibmCall& call);

}  // namespace sunrise::bench
