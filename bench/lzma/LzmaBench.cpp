// Compressing and uncompressing a label text of about 200 KB, the size of a
// label with a few hundred components.
#include "platform/lzma/Lzma.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Builds the text from a running number alone, so both benchmarks and every run work on the same
// bytes.
std::vector<std::uint8_t> labelText()
{
    std::string s = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<Tarvo><Kestrove>";
    // The size is tested before each line is added, so the text ends a little above 200,000 bytes.
    // A line has over 100 characters, which keeps i below 2,000 and the products below within an
    // int.
    for (int i = 0; s.size() < 200 * 1000; ++i) {
        const std::string n = std::to_string(i);
        // For i = 13 the line holds Left 9.750000, Top 17.000000 (169 % 76) and Content 2944
        // (102947 % 100003).
        s += "<Text" + n + "><Left><" + std::to_string(i * 0.75) + "></Left><Top><" +
             std::to_string((i * 13) % 76) + ".000000></Top><FontName><5a6L5L2T></FontName>"
             "<Content><" + std::to_string(i * 7919 % 100003) + "></Content></Text" + n + ">\r\n";
    }
    s += "</Kestrove></Tarvo>";
    return {s.begin(), s.end()};
}

void BM_Compress(benchmark::State& state)
{
    const auto text = labelText();
    std::vector<std::uint8_t> packed;
    for (auto _ : state) {
        if (tk::Lzma_Compress(text, packed) != tk::LzmaResult::Ok)
            state.SkipWithError("compression failed");
        benchmark::DoNotOptimize(packed.data());
    }
    // Throughput counts the plain text, not the packed bytes; BM_Uncompress does the same, so the
    // two compare directly.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    // Packed size over plain size, from the last iteration: 0.1 means a tenth, and smaller is
    // better.
    state.counters["ratio"] = double(packed.size()) / double(text.size());
}

void BM_Uncompress(benchmark::State& state)
{
    const auto text = labelText();
    std::vector<std::uint8_t> packed, back;
    tk::Lzma_Compress(text, packed);
    for (auto _ : state) {
        if (tk::Lzma_Uncompress(packed, back) != tk::LzmaResult::Ok)
            state.SkipWithError("uncompression failed");
        benchmark::DoNotOptimize(back.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

} // namespace

BENCHMARK(BM_Compress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Uncompress)->Unit(benchmark::kMillisecond);
