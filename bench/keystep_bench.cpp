// The colour reader's key step in the real window, on the offscreen platform:
// the handler alone and a real key event into Edit45 (the field then takes the
// character too), with the demo picture and with a 10000 x 10000 picture. The
// step reads one pixel of the window surface, so both pictures must cost the
// same. Beside it: the same keys into a plain QLineEdit (what Qt alone costs
// per key), and the naive reading that grabs the window to get one pixel.
//
// The window is shown, activated (which maximizes it on a 1600 x 1200 screen;
// --screen=WxH picks another size) and started with Start, as a user does.
// Edit45 keeps every character typed into it, as it does in the program; the
// benchmark empties it every kClearEvery keys with the timer stopped, so the
// field's own text handling does not grow with the iteration count.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>

#include "app/clientarea.h"
#include "app/mainform.h"
#include "bench/benchpictures.h"
#include "bench/benchwindow.h"
#include "colour/colourcode.h"
#include "form/formpresenter.h"
#include "reader/reader.h"

namespace {

constexpr int kClearEvery = 100;
constexpr int kReadX = 300;   // the reading point: the 's' jump, over the picture
constexpr int kReadY = 305;

// What every benchmark works on: the started window and the two pictures.
struct Bench {
    TForm1* form = nullptr;
    QImage demoPicture;
    QImage hugePicture;
};

const QImage& PictureFor(const benchmark::State& state, const Bench& b)
{
    return state.range(0) == 0 ? b.demoPicture : b.hugePicture;
}

// Puts the picture in Image1 (which renders the picture area anew and wipes the
// dots), empties Edit45 and places the cursor on the reading point. Fails the
// benchmark when a step there does not read the picture's pixel.
bool Prepare(benchmark::State& state, Bench& b)
{
    TForm1* form = b.form;
    const QImage& picture = PictureFor(state, b);
    form->SetPicture(picture);
    form->Edit(45)->clear();
    form->Reader().Model().SetCursor({kReadX, kReadY});
    form->Presenter().Edit45KeyPress('5');
    const QPoint inPicture = QPoint(kReadX, kReadY) + form->Client()->ScrollOffset() - form->Image1().rect.topLeft();
    if (form->Reader().Model().LastPixel() != RgbToCode(picture.pixel(inPicture))) {
        state.SkipWithError("the key step did not read the picture");
        return false;
    }
    QApplication::processEvents();
    return true;
}

void ClearEdit45Untimed(benchmark::State& state, std::int64_t step, Bench& b)
{
    TForm1* form = b.form;
    if (step % kClearEvery != kClearEvery - 1)
        return;
    state.PauseTiming();
    form->Edit(45)->clear();
    QApplication::processEvents();
    state.ResumeTiming();
}

void Report(benchmark::State& state, Bench& b)
{
    state.counters["picture_w"] = PictureFor(state, b).width();
    state.counters["picture_h"] = PictureFor(state, b).height();
}

// The handler alone, '6' and '4' in turn: the cursor moves one pixel right and back.
void BM_KeyStepHandler(benchmark::State& state, Bench& b)
{
    TForm1* form = b.form;
    if (!Prepare(state, b))
        return;
    std::int64_t step = 0;
    for (auto _ : state) {
        form->Presenter().Edit45KeyPress(step % 2 == 0 ? U'6' : U'4');
        benchmark::DoNotOptimize(form->Reader().Model().LastPixel());
        ++step;
    }
    QApplication::processEvents();
    Report(state, b);
}

// The handler alone with '5': the cursor stays and reads its own dot again.
void BM_KeyStepHandlerFive(benchmark::State& state, Bench& b)
{
    TForm1* form = b.form;
    if (!Prepare(state, b))
        return;
    for (auto _ : state) {
        form->Presenter().Edit45KeyPress(U'5');
        benchmark::DoNotOptimize(form->Reader().Model().LastPixel());
    }
    QApplication::processEvents();
    Report(state, b);
}

void SendKey(Qt::Key key, const QString& text, QWidget* to)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &release);
}

// The floor under BM_KeyEvent: the same keys into a shown QLineEdit of its own,
// which only inserts them. The difference is what the reader's step adds.
void BM_PlainLineEditKey(benchmark::State& state, Bench& /*unused*/)
{
    QLineEdit plain;
    plain.setGeometry(0, 0, 17, 24);
    plain.show();
    QApplication::processEvents();
    const QString six = QStringLiteral("6"), four = QStringLiteral("4");
    std::int64_t step = 0;
    for (auto _ : state) {
        if (step % 2 == 0)
            SendKey(Qt::Key_6, six, &plain);
        else
            SendKey(Qt::Key_4, four, &plain);
        if (step % kClearEvery == kClearEvery - 1) {
            state.PauseTiming();
            plain.clear();
            QApplication::processEvents();
            state.ResumeTiming();
        }
        ++step;
    }
}

// A real key press and release sent to Edit45: the window's event filter runs
// the step and QLineEdit inserts the character.
void BM_KeyEvent(benchmark::State& state, Bench& b)
{
    TForm1* form = b.form;
    if (!Prepare(state, b))
        return;
    const QString six = QStringLiteral("6"), four = QStringLiteral("4");
    std::int64_t step = 0;
    for (auto _ : state) {
        if (step % 2 == 0)
            SendKey(Qt::Key_6, six, form->Edit(45));
        else
            SendKey(Qt::Key_4, four, form->Edit(45));
        benchmark::DoNotOptimize(form->Reader().Model().LastPixel());
        ClearEdit45Untimed(state, step, b);
        ++step;
    }
    QApplication::processEvents();
    Report(state, b);
}

// The key event and then the repaint it asks for (five fields, Edit45 and the
// one-pixel dot), as the event loop does before the next key.
void BM_KeyEventAndRepaint(benchmark::State& state, Bench& b)
{
    TForm1* form = b.form;
    if (!Prepare(state, b))
        return;
    const QString six = QStringLiteral("6"), four = QStringLiteral("4");
    std::int64_t step = 0;
    for (auto _ : state) {
        if (step % 2 == 0)
            SendKey(Qt::Key_6, six, form->Edit(45));
        else
            SendKey(Qt::Key_4, four, form->Edit(45));
        QApplication::processEvents();
        ClearEdit45Untimed(state, step, b);
        ++step;
    }
    Report(state, b);
}

// The naive reading: grab the client area (surface and child widgets) into a
// pixmap and read one pixel of it. Only the reading is timed, not the rest of a step.
void BM_GrabViewportRead(benchmark::State& state, Bench& b)
{
    TForm1* form = b.form;
    if (!Prepare(state, b))
        return;
    QWidget* viewport = form->Client()->viewport();
    std::int64_t step = 0;
    for (auto _ : state) {
        const int x = kReadX + int(step % 2);
        const QRgb rgb = viewport->grab().toImage().pixel(x, kReadY);
        benchmark::DoNotOptimize(rgb);
        ++step;
    }
    state.counters["grab_w"] = viewport->width();
    state.counters["grab_h"] = viewport->height();
    Report(state, b);
}

// A whole key step done the naive way: the client area grabbed to read the
// pixel, then the same key event. Against BM_KeyEvent this is the cost of one
// grab per key in a step that is otherwise the same.
void BM_NaiveKeyEvent(benchmark::State& state, Bench& b)
{
    TForm1* form = b.form;
    if (!Prepare(state, b))
        return;
    QWidget* viewport = form->Client()->viewport();
    const QString six = QStringLiteral("6"), four = QStringLiteral("4");
    std::int64_t step = 0;
    for (auto _ : state) {
        const QRgb rgb =
            viewport->grab().toImage().pixel(form->Reader().Model().Cursor().x, form->Reader().Model().Cursor().y);
        benchmark::DoNotOptimize(rgb);
        if (step % 2 == 0)
            SendKey(Qt::Key_6, six, form->Edit(45));
        else
            SendKey(Qt::Key_4, four, form->Edit(45));
        ClearEdit45Untimed(state, step, b);
        ++step;
    }
    QApplication::processEvents();
    Report(state, b);
}

// The same through a grab of the whole window (menu bar and all).
void BM_GrabWindowRead(benchmark::State& state, Bench& b)
{
    TForm1* form = b.form;
    if (!Prepare(state, b))
        return;
    const QPoint origin = form->Client()->viewport()->mapTo(form, QPoint(0, 0));
    std::int64_t step = 0;
    for (auto _ : state) {
        const int x = kReadX + int(step % 2);
        const QRgb rgb = form->grab().toImage().pixel(origin + QPoint(x, kReadY));
        benchmark::DoNotOptimize(rgb);
        ++step;
    }
    state.counters["grab_w"] = form->width();
    state.counters["grab_h"] = form->height();
    Report(state, b);
}

// Argument 0: the demo picture; 1: the 10000 x 10000 picture.
void Pictures(benchmark::internal::Benchmark* b)
{
    b->ArgName("huge")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
}

void RegisterAll(Bench& b)
{
    const struct {
        const char* name;
        void (*run)(benchmark::State&, Bench&);
    } withPictures[] = {{"BM_KeyStepHandler", BM_KeyStepHandler},
                        {"BM_KeyStepHandlerFive", BM_KeyStepHandlerFive},
                        {"BM_KeyEvent", BM_KeyEvent},
                        {"BM_KeyEventAndRepaint", BM_KeyEventAndRepaint},
                        {"BM_GrabViewportRead", BM_GrabViewportRead},
                        {"BM_NaiveKeyEvent", BM_NaiveKeyEvent},
                        {"BM_GrabWindowRead", BM_GrabWindowRead}};
    for (const auto& w : withPictures)
        benchmark::RegisterBenchmark(w.name, w.run, std::ref(b))->Apply(Pictures);
    benchmark::RegisterBenchmark("BM_PlainLineEditKey", BM_PlainLineEditKey, std::ref(b))
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(7)
        ->ReportAggregatesOnly(true);
}

// Shows the window, waits for its activation (which maximizes it) and presses
// Start, as a user would before reading colours.
bool StartWindow(TForm1* form)
{
    if (!ShowActivated(*form))
        return false;
    form->Presenter().Button4Click();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    return form->Edit(45)->isVisible();
}

}   // namespace

int main(int argc, char** argv)
{
    const QTemporaryDir dir;
    UseOffscreenScreen(argc, argv, dir);
    // Repetitions of all benchmarks run interleaved in random order, so a change
    // of load on the machine falls on the demo and the huge picture alike.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    QApplication app(count, args.data());

    // Start loads no picture of its own (none is named): the benchmarks put theirs in place.
    auto window = std::make_unique<TForm1>();
    Bench bench{window.get(), DemoPicture(), HugePicture()};
    TForm1* form = bench.form;
    if (!StartWindow(form)) {
        std::fprintf(stderr, "the window did not start\n");
        return 1;
    }
    form->SetImage1Visible(true);
    std::printf("window %dx%d, client area %dx%d, maximized %d\n", form->width(), form->height(),
                form->Client()->viewport()->width(), form->Client()->viewport()->height(), int(form->isMaximized()));

    RegisterAll(bench);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.reset();
    return 0;
}
