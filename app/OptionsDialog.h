#pragma once
// The options dialog: tile bitmap, the six wave files, the sound switch, three display options,
// the 640 x 480 mode and the hand analysis on the table. Its controls are the live store of the
// options: the rest of the program reads them whenever it needs a value. Shown modally; Cancel puts
// back the values it had when shown, the close box keeps the edited values, OK also loads the tile
// bitmap.
#include "app/OptionValues.h"
#include "app/Settings.h"
#include "app/UserDialogs.h"
#include "render/RenderOptions.h"

#include <QDialog>

#include <array>
#include <functional>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zuvex::app {

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 395;
    static constexpr int kClientHeight = 375;

    OptionsDialog(UserDialogs& dialogs, QWidget* parent = nullptr);

    // Creation: the bitmap box shows tileBitmapName; the five boxes and six wave paths come from
    // the settings. A stored 640 x 480 mode switches the main window through mode640Changed.
    void loadSettings(const Settings& settings, const QString& tileBitmapName);
    // Puts the twelve values into the settings (close of the main window).
    void storeInto(Settings& settings) const;

    OptionValues values() const;
    // Puts values into the controls in the order bitmap, the five boxes, the six paths; a
    // changed 640 x 480 box switches the mode.
    void setValues(const OptionValues& values);
    // The values taken when the dialog was last shown.
    const OptionValues& snapshot() const { return snapshot_; }

    // Live values read by the other parts of the program.
    QString bitmapPath() const;
    bool soundOn() const;
    // The wave file a cue plays: its edit's path, or the program's own cue when that is empty.
    QString wavePath(Cue cue) const;
    // The program's own cues, shown greyed in the empty edits.
    void setDefaultWavePaths(const std::array<QString, kCueCount>& paths);
    bool tsumoKiri() const;
    bool uraDora() const;
    bool kanDora() const;
    // The three display options above, as the drawing takes them.
    render::RenderOptions renderOptions() const;
    bool mode640() const;
    bool handAnalysis() const;

    // The seven "参照" buttons; sender tells which edit gets the chosen file.
    void browseForFile(QAbstractButton* sender);
    // OK: loads the tile bitmap named in the bitmap box; on failure shows why and stays open.
    void acceptOptions();
    // Cancel: puts the snapshot back and closes.
    void cancelOptions();

    // Loads a tile bitmap into the table; returns false with a message when it cannot.
    std::function<bool(const QString& path, QString* error)> loadTileBitmap;

    // Controls (tests and the window reach them).
    QLineEdit* bitmapEdit() const { return bitmapEdit_; } // tile bitmap
    const std::array<QLineEdit*, kCueCount>& waveEdits() const { return waveEdits_; }
    const std::array<QPushButton*, 1 + kCueCount>& browseButtons() const { return browseButtons_; }
    QCheckBox* tsumogiriBox() const { return tsumogiriBox_; } // つも切りマークを付ける
    QCheckBox* uraDoraBox() const { return uraDoraBox_; } // 裏ドラを初めから表示する
    QCheckBox* kanDoraBox() const { return kanDoraBox_; } // カンドラを初めから表示する
    QCheckBox* soundBox() const { return soundBox_; }     // 音あり
    QCheckBox* compactModeBox() const { return compactModeBox_; } // ６４０　ｘ　４８０モード
    QCheckBox* handAnalysisBox() const { return handAnalysisBox_; } // 手牌分析を表示する
    QPushButton* okButton() const { return okButton_; }             // OK
    QPushButton* cancelButton() const { return cancelButton_; }     // キャンセル

signals:
    // The box the 640 x 480 box changed state, by the user or by code.
    void mode640Changed(bool on);
    // One of the display options changed (the table may redraw).
    void displayOptionsChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* bitmapEdit_ = nullptr;
    QCheckBox* tsumogiriBox_ = nullptr;
    QCheckBox* uraDoraBox_ = nullptr;
    QCheckBox* kanDoraBox_ = nullptr;
    QCheckBox* soundBox_ = nullptr;
    QCheckBox* compactModeBox_ = nullptr;
    QCheckBox* handAnalysisBox_ = nullptr;
    std::array<QLineEdit*, kCueCount> waveEdits_{};
    std::array<QPushButton*, 1 + kCueCount> browseButtons_{};
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    Settings asRead_; // what loadSettings was given, for texts nobody edited

    void buildControls();
    // takeSnapshotAndCentre: snapshot, centre on the screen.
    void takeSnapshotAndCentre();

    UserDialogs& dialogs_;
    OptionValues snapshot_;
    QString lastFolder_; // folder of the file last chosen by any browse button this run
};

} // namespace zuvex::app
