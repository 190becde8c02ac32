#pragma once
// The exit status of the built zuvex-cli run with Qt strings for arguments (its printed output is
// caught in a temporary folder and dropped): the render tests check the pictures it writes.
#include "cli/CliRun.h"

#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace zuvex::render {

inline int cliStatus(const QStringList& args) {
    QTemporaryDir work;
    std::vector<std::string> a;
    for (const auto& s : args)
        a.push_back(s.toStdString());
    return zuvex::test::runCli(a, work.path().toStdString()).status;
}

} // namespace zuvex::render
