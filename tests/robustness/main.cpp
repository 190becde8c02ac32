// The robustness suite runs inside one QApplication on the offscreen platform: the program's
// window classes, the table drawing and the sound player all need one.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zuvex-robustness"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
