// The window's settings: where it stood and what was chosen, read from the settings file at the
// start and written back at close.
#include "app/IniFile.h"
#include "app/KeptText.h"
#include "app/MainWindow.h"
#include "codec/SjisCodec.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QSlider>

#include <algorithm>

namespace zuvex::app {

Settings MainWindow::readSettings() {
    IniFile ini;
    const bool exists = ini.load(paths_.iniFile());
    if (!exists) {
        const QRect screen = this->screen() != nullptr ? this->screen()->geometry() : QRect();
        const QSize outer = frameGeometry().size();
        move(screen.x() + (screen.width() - outer.width()) / 2,
             screen.y() + (screen.height() - outer.height()) / 2);
    } else {
        move(Settings::kDesignedLeft, Settings::kDesignedTop);
    }
    Settings defaults;
    defaults.left = pos().x();
    defaults.top = pos().y();
    defaults.haiBmp = codec::toSjis(paths_.defaultBitmap());
    const Settings s = Settings::read(ini, defaults);
    asRead_ = s;

    move(s.left, s.top);
    commands_->scoreDir = codec::fromSjis(s.load);
    commands_->saveDir = codec::fromSjis(s.save);
    lists_->frontNameEdit()->setText(codec::fromSjis(s.user));
    lists_->frontByNameBox()->setChecked(s.userCheck);
    commands_->recentFiles.clear();
    for (const auto& f : s.recent)
        commands_->recentFiles << codec::fromSjis(f);
    fillRecentMenu();
    playbackBar_->setSpeedQuietly(s.time);
    tableView_->smallBar()->setSpeedQuietly(playbackBar_->speed->value());
    tileBitmapName_ = codec::fromSjis(s.haiBmp);
    if (s.width > 0 && s.height > 0)
        resize(std::max(s.width, minimumWidth()), std::max(s.height, minimumHeight()));
    tableView_->setZoom(TableZoom::fromSetting(s.zoom));
    if (s.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);

    QString error;
    if (!table_.sheet.load(tileBitmapName_, &error))
        dialogs_.error(this, error);
    // The interval box and the green table follow also after a bitmap that failed to load, so
    // the box never disagrees with the track bar.
    playbackBar_->interval->setText(QStringLiteral("%1ms").arg(playbackBar_->speed->value()));
    return s;
}

Settings MainWindow::currentSettings() const {
    Settings s;
    // A maximised window keeps the place and size it had before, as read at the start.
    const bool normal = !isMaximized() && !compact_;
    s.left = isMaximized() ? asRead_.left : pos().x();
    s.top = isMaximized() ? asRead_.top : pos().y();
    s.width = normal ? width() : asRead_.width;
    s.height = normal ? height() : asRead_.height;
    s.maximized = isMaximized();
    s.zoom = tableView_->tableImage()->zoom().toSetting();
    s.load = keptBytes(commands_->scoreDir, asRead_.load);
    s.save = keptBytes(commands_->saveDir, asRead_.save);
    s.user = keptBytes(lists_->frontNameEdit()->text(), asRead_.user);
    s.userCheck = lists_->frontByNameBox()->isChecked();
    for (const QString& f : commands_->recentFiles)
        s.recent.push_back(codec::toSjis(f));
    s.time = playbackBar_->speed->value();
    options_->storeInto(s);
    return s;
}

void MainWindow::writeSettingsAtClose() {
    if (closed_)
        return;
    closed_ = true;
    playback_->timer().stop();
    tileBitmapName_ = options_->bitmapPath();
    IniFile ini;
    ini.load(paths_.iniFile()); // keys of others stay where they are
    currentSettings().write(ini);
    QString error;
    if (!ini.save(paths_.iniFile(), &error))
        dialogs_.error(this, error);
    sound_->stopAtClose();
    if (QFile::exists(paths_.tempFile()))
        QFile::remove(paths_.tempFile());
    session_.replaceText(score::ScoreIndex{});
    lists_->showNewText();
}

} // namespace zuvex::app
