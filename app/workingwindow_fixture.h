// app/workingwindow_fixture.h — a window test's working window: TForm1 shown,
// activated and started, with an error box that only records its message, and
// the helpers the reader and swatch tests share.
#pragma once

#include <memory>
#include <optional>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/clientarea.h"
#include "app/mainform.h"
#include "form/formpresenter.h"
#include "form/startscreen.h"
#include "reader/reader.h"

class WorkingWindow {
protected:
    std::unique_ptr<TForm1> form;
    QTemporaryDir dir;
    QStringList errors;

    QWidget* Viewport() const { return form->Client()->viewport(); }
    QLineEdit* Field(int n) const { return form->Edit(n); }
    QString Text(int n) const { return form->Edit(n)->text(); }

    void Key(char c) { QTest::keyClick(form->Edit(45), c); }

    // A picture of one colour with a few chosen pixels, written as a bitmap.
    QString WritePicture(const char* name, QColor fill, std::initializer_list<std::pair<QPoint, QColor>> pixels = {},
                         QSize size = {400, 300})
    {
        QImage img(size, QImage::Format_RGB32);
        img.fill(fill);
        for (const auto& [p, c] : pixels)
            img.setPixelColor(p, c);
        QString path = dir.filePath(QString::fromLatin1(name));
        img.save(path, "BMP");
        return path;
    }

    void LoadPicture(const QString& path)
    {
        form->View().pictureDialogHook = [path](const QString&) { return std::optional<QString>(path); };
        form->ActionOf("Bild1")->trigger();
    }

    void Start()
    {
        QTest::mouseClick(form->Button(4), Qt::LeftButton);
        QVERIFY(form->Edit(45)->hasFocus());
    }

    void Open()
    {
        errors.clear();
        form = std::make_unique<TForm1>();
        form->errorBoxHook = [this](const QString&, const QString& text) { errors << text; };
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        Start();
    }
};
