// The Info converter on a generated manual: reading, layout and the volumes written, as
// lumoinfo's first reading of a manual and lumovol info do it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "info_conversion.h"
#include "support/temp_dir.h"

namespace {

constexpr int kLinesPerNode = 40;

std::string node_name(int n) { return n == 0 ? "Top" : "Section " + std::to_string(n); }

// A manual of `nodes` nodes after Top: each with its pointers, a paragraph of text, a
// cross-reference to the next one and an entry in Top's menu; its last node an index
// of every node with a line hint.
std::string generated_manual(int nodes) {
  std::string text = "This is gen.info, a manual made for timing.\n";
  const auto header = [&](int n, const std::string& next, const std::string& prev) {
    text += "\x1f\nFile: gen.info,  Node: " + node_name(n) + ",  Next: " + next + ",  Prev: " + prev + ",  Up: Top\n\n";
  };
  header(0, node_name(1), "(dir)");
  text += "The manual.\n\n* Menu:\n\n";
  for (int n = 1; n <= nodes; ++n) text += "* " + node_name(n) + "::    What section " + std::to_string(n) + " holds.\n";
  text += "* Index::\n";
  for (int n = 1; n <= nodes; ++n) {
    header(n, n < nodes ? node_name(n + 1) : "Index", node_name(n - 1));
    for (int line = 0; line < kLinesPerNode; ++line)
      text += "Some words of the section's text, with `quotes' and a tab\there, line " + std::to_string(line) + ".\n";
    text += "See *note " + node_name(n % nodes + 1) + "::, for more.\n\n";
  }
  header(nodes + 1, "Top", node_name(nodes));
  text += std::string("\0\b[index\0\b]\n", 12) + "* Menu:\n\n";
  for (int n = 1; n <= nodes; ++n)
    text += "* topic " + std::to_string(n) + ":                  " + node_name(n) + ".  (line 5)\n";
  return text + "\x1f\nTag Table:\n\x1f\nEnd Tag Table\n";
}

void BM_ConvertGeneratedManual(benchmark::State& state) {
  testing_support::TempDir dir;
  const std::string manual = generated_manual(static_cast<int>(state.range(0)));
  std::ofstream(dir.path() + "/gen.info", std::ios::binary) << manual;
  infoconv::ConversionRequest request;
  request.manual_paths = {dir.path() + "/gen.info"};
  request.output_dir = dir.path() + "/library";
  for (auto _ : state) {
    const infoconv::ConversionResult result = infoconv::convert_manuals(request);
    if (!result.ok) state.SkipWithError("the conversion failed");
    benchmark::DoNotOptimize(result.nodes.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * manual.size()));
}
BENCHMARK(BM_ConvertGeneratedManual)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
