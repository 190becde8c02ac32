#pragma once
// A main window of a program "installed" in a temporary folder: its settings file, paste file
// and tile bitmap live there, and its dialogs answer from a script.
#include "ScriptedDialogs.h"

#include "app/AppPaths.h"
#include "app/IniFile.h"
#include "app/MainWindow.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zuvex::app::test {

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        writeBitmap(dir.filePath("zuvex.bmp"), QColor(200, 200, 200));
    }
    void TearDown() override {
        if (window)
            window->close();
        window.reset();
    }

    QString exePath() const { return dir.filePath("zuvex"); }
    QString iniPath() const { return dir.filePath("zuvex.ini"); }
    AppPaths paths() const {
        return AppPaths(exePath(), dir.filePath("config"), QString(),
                        QCoreApplication::applicationPid());
    }

    // Writes a settings file of raw profile text.
    void writeIni(const std::string& text) {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), static_cast<qint64>(text.size()));
    }
    IniFile readIni() const {
        IniFile ini;
        ini.load(iniPath());
        return ini;
    }

    // A complete tile sheet of one colour.
    static void writeBitmap(const QString& path, QColor colour) {
        QImage image(360, 320, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path, "BMP"));
    }

    MainWindow& open() {
        window = std::make_unique<MainWindow>(paths(), dialogs);
        return *window;
    }
    // The window opened, shown and active (shortcuts need an active window); with builtTiles
    // its table is drawn with the built tile set instead of the plain sheet of SetUp.
    MainWindow& openActive(bool builtTiles) {
        MainWindow& w = open();
        if (builtTiles) {
            QString error;
            EXPECT_TRUE(w.tableSettings().sheet.load(builtTileSet(), &error))
                << error.toStdString();
        }
        w.show();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    static QString builtTileSet() {
        return QString::fromStdString((zuvex::test::binDir() / "zuvex.bmp").string());
    }
    // Closes the window (writing the settings) and forgets it.
    void closeWindow() {
        window->close();
        window.reset();
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
};

} // namespace zuvex::app::test
