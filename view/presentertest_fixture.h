// view/presentertest_fixture.h — a presenter's test: a recording view, and a
// scratch folder of the test's own for the files a presenter opens.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "view/recordingview_fixture.h"

class PresenterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A name of its own for each run, so that two builds' tests running
        // at once do not share a folder.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() / (std::string("kk_") + test->test_suite_name() + "_" +
                                                         test->name() + "_" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path(const char* name) const { return (dir_ / name).string(); }
    void Write(const char* name, std::string_view bytes) const
    {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }

    std::filesystem::path dir_;
    RecordingView view;
};
