// Decoding a large 24-bit bitmap: our decoder against Qt's reader and against a
// plain copy of the same bytes (the floor for anything that touches every byte),
// once into a buffer kept between runs and once into new memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include "picture/bmpdecoder.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

// A bottom-up 24-bit bitmap with a smooth pattern in every channel.
const std::vector<std::uint8_t>& LargeBmp()
{
    static const std::vector<std::uint8_t> file = [] {
        const std::size_t stride = (std::size_t(kWidth) * 3 + 3) / 4 * 4;
        const std::size_t size = 54 + stride * kHeight;
        std::vector<std::uint8_t> b(size, 0);
        b[0] = 'B';
        b[1] = 'M';
        Put32(b, 2, std::uint32_t(size));
        Put32(b, 10, 54);
        Put32(b, 14, 40);
        Put32(b, 18, kWidth);
        Put32(b, 22, kHeight);
        b[26] = 1;
        b[28] = 24;
        for (std::size_t y = 0; y < std::size_t(kHeight); ++y)
            for (std::size_t x = 0; x < std::size_t(kWidth); ++x) {
                std::uint8_t* p = b.data() + 54 + y * stride + x * 3;
                p[0] = std::uint8_t(x);
                p[1] = std::uint8_t(y);
                p[2] = std::uint8_t(x + y);
            }
        return b;
    }();
    return file;
}

void BM_DecodeBmp(benchmark::State& state)
{
    const auto& file = LargeBmp();
    for (auto _ : state) {
        QImage img = DecodeBmp(file);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file.size()));
}
BENCHMARK(BM_DecodeBmp)->Unit(benchmark::kMillisecond);

void BM_QImageReader(benchmark::State& state)
{
    const auto& file = LargeBmp();
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()));
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "bmp");
        QImage img = reader.read();
        if (img.isNull())
            state.SkipWithError("QImageReader failed");
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file.size()));
}
BENCHMARK(BM_QImageReader)->Unit(benchmark::kMillisecond);

void BM_Memcpy(benchmark::State& state)
{
    const auto& file = LargeBmp();
    std::vector<std::uint8_t> copy(file.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), file.data(), file.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file.size()));
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

// The same copy into new memory each time, as a decoder that returns a new
// picture must: the system's page faults and zeroing are part of the cost.
void BM_MemcpyToNewMemory(benchmark::State& state)
{
    const auto& file = LargeBmp();
    for (auto _ : state) {
        std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[file.size()]);
        std::memcpy(copy.get(), file.data(), file.size());
        benchmark::DoNotOptimize(copy.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file.size()));
}
BENCHMARK(BM_MemcpyToNewMemory)->Unit(benchmark::kMillisecond);

}   // namespace

BENCHMARK_MAIN();
