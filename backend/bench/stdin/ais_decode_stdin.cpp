// Decodes every line of its standard input into one AIS target table, as an
// input task does it, and prints nothing: the plotter's side of the whole
// process comparison with gpsdecode in backend_bench. The program holds the
// decoder and what it needs, nothing of the benchmarks.
//
//   ais_decode_stdin < log        exit status 0 when a target was decoded
#include <unistd.h>

#include "backend/bench/ais_decode_lines.h"

int main()
{
  static AISPOOL pool;
  if (!aisb_DecodeLines(STDIN_FILENO, &pool)) return 2;
  return pool.targetCount > 0 ? 0 : 1;
}
