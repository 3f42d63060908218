// bench/benchwindow.h — the screen the window benchmarks run on (the offscreen
// platform with one screen of a chosen size, as a desktop has) and the window
// shown on it as a user sees it.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include "app/mainform.h"
#include "form/formpresenter.h"

// Takes --screen=WxH (default 1600x1200, the screen of bench/startup.sh) out of
// the arguments. Unless QT_QPA_PLATFORM names another platform or options, the
// benchmark runs on the offscreen platform with one screen of that size,
// written to a configuration file in `dir`; the window is maximized on it.
inline void UseOffscreenScreen(int& argc, char** argv, const QTemporaryDir& dir)
{
    QByteArray size = "1600x1200";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("--screen="))
            size = a.mid(9);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return;
    const QList<QByteArray> wh = size.split('x');
    const int width = wh.size() == 2 ? wh[0].toInt() : 0, height = wh.size() == 2 ? wh[1].toInt() : 0;
    if (width <= 0 || height <= 0 || !dir.isValid()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return;
    }
    const QString path = dir.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": %1, "height": %2,)"
                                  R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                       .arg(width)
                       .arg(height)
                       .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(path).toLocal8Bit());
}

// Shows the window and waits up to 5 s for its first activation, which
// maximizes it; false when it never came.
inline bool ShowActivated(TForm1& form)
{
    form.show();
    QElapsedTimer waited;
    waited.start();
    while (!form.Activated() && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return form.Activated();
}
