// The table reader over arbitrary bytes: it must never crash or read outside
// the input, and reading the same bytes twice must give the same table and code.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "bloodsugar/ffetchc.h"

namespace {

// Gives the input one byte at a time and fails the read at a position taken
// from the input's first byte, to drive the failed-read path as well.
class FlakyBytes final : public TableBytes {
public:
    FlakyBytes(std::span<const std::uint8_t> bytes, std::size_t failAt) : bytes_(bytes), failAt_(failAt) { }
    int Peek() override
    {
        if (pos_ >= failAt_) {
            error_ = 32;
            return -1;
        }
        return pos_ < bytes_.size() ? bytes_[pos_] : -1;
    }
    void Advance() override
    {
        if (pos_ >= bytes_.size() || pos_ >= failAt_)
            std::abort();   // Advance without a byte from Peek
        ++pos_;
    }
    int TakeReadError() override
    {
        const int e = error_;
        error_ = 0;
        return e;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0, failAt_;
    int error_ = 0;
};

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    std::array<SampleRow, 20> first{}, second{};
    for (std::size_t i = 0; i < first.size(); ++i)
        first[i] = second[i] = {static_cast<std::int32_t>(i), 1, 2, 3};
    const int code1 = ReadSampleTable(bytes, first);
    const int code2 = ReadSampleTable(bytes, second);
    if (code1 != code2 || first != second)
        std::abort();
    if (code1 != 0 && code1 != kCodeInvalidNumericInput)
        std::abort();

    if (size > 0) {
        std::array<SampleRow, 20> flaky{};
        FlakyBytes in(bytes.subspan(1), std::size_t{data[0]} * 4u);
        const int code = ReadSampleTable(in, flaky);
        if (code != 0 && code != SystemErrorCode(32) && code != kCodeInvalidNumericInput)
            std::abort();
    }
    return 0;
}
