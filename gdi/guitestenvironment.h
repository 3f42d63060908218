// gdi/guitestenvironment.h — for the tests that draw text: a GoogleTest
// environment that holds the application object, which the font database needs.
#pragma once

#include <memory>

#include <QGuiApplication>
#include <gtest/gtest.h>

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QGuiApplication> app_;
};
[[maybe_unused]] inline ::testing::Environment* const kGui = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);
