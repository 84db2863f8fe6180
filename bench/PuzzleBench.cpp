// Puzzle data: reading one level from a 150-level pack, loading and saving the progress record.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "puzzle/LevelText.h"
#include "puzzle/ProgressRecord.h"

namespace {

namespace fs = std::filesystem;

// A pack of 150 levels of 10 x 9 cells with 120-move solutions over three lines; every other one
// has an author line.
std::string packText() {
    std::ostringstream out;
    for (int level = 1; level <= 150; ++level) {
        out << "Level " << level << "\n'Bench " << level << "'\n";
        out << "##########\n#        #\n# $$  .. #\n#  #  #  #\n# $ @  . #\n#  #  #  #\n# $  $ . #\n#      . "
               "#\n##########\n\n";
        if (level % 2) out << "Author: Bench Writer\n";
        out << "Solution:\n";
        for (int line = 0; line < 3; ++line) out << std::string(40, "udlrUDLR"[(level + line) % 8]) << "\n";
        out << "\n";
    }
    return out.str();
}

fs::path benchDir() {
    fs::path dir = fs::temp_directory_path() / ("cratewise-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// The whole text part of `ReadLevelData` for the pack's last level: load the text, split, find, read.
void BM_ReadLevelData(benchmark::State& state) {
    const fs::path file = benchDir() / "Entrance.txt";
    std::ofstream(file, std::ios::binary) << packText();
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        auto block = cw::puzzle::readLevelBlock(cw::puzzle::splitLines(text.str()), 150);
        benchmark::DoNotOptimize(block);
    }
    fs::remove_all(file.parent_path());
}
BENCHMARK(BM_ReadLevelData)->Unit(benchmark::kMicrosecond);

void BM_ReadLevelBlockOnly(benchmark::State& state) {
    const auto lines = cw::puzzle::splitLines(packText());
    for (auto _ : state) benchmark::DoNotOptimize(cw::puzzle::readLevelBlock(lines, int(state.range(0))));
}
BENCHMARK(BM_ReadLevelBlockOnly)->Arg(1)->Arg(150)->Unit(benchmark::kMicrosecond);

void BM_DecodeProgress(benchmark::State& state) {
    const auto bytes = cw::puzzle::encodeProgress(cw::puzzle::newProgressValues());
    for (auto _ : state) benchmark::DoNotOptimize(cw::puzzle::decodeProgress(bytes));
}
BENCHMARK(BM_DecodeProgress)->Unit(benchmark::kMicrosecond);

// `Load`: open, read and decode the record file.
void BM_LoadProgressFile(benchmark::State& state) {
    const fs::path file = benchDir() / "game.data";
    cw::puzzle::saveProgressFile(file.string(), cw::puzzle::newProgressValues());
    for (auto _ : state) benchmark::DoNotOptimize(cw::puzzle::loadProgressFile(file.string()));
    fs::remove_all(file.parent_path());
}
BENCHMARK(BM_LoadProgressFile)->Unit(benchmark::kMicrosecond);

// `Save`: encode, write a temporary file, flush it to disk, rename it over the record.
void BM_SaveProgressFile(benchmark::State& state) {
    const fs::path file = benchDir() / "game.data";
    cw::puzzle::ProgressValues values = cw::puzzle::newProgressValues();
    for (auto _ : state) {
        ++values.coins;
        if (!cw::puzzle::saveProgressFile(file.string(), values)) state.SkipWithError("save failed");
    }
    fs::remove_all(file.parent_path());
}
BENCHMARK(BM_SaveProgressFile)->Unit(benchmark::kMicrosecond);

}  // namespace
