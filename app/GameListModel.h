#pragma once
// The game list as a model over the score index's rows: a row's text is converted from
// Shift-JIS only when a view asks for it, so a file of millions of lines lists at once and
// scrolls smoothly (the view draws the rows it shows, nothing more).
#include <QAbstractListModel>

#include <string>
#include <vector>

namespace zuvex::app {

class GameListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Shows rows (which must stay alive until the next setRows); nullptr shows nothing.
    void setRows(const std::vector<std::string>* rows);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const std::vector<std::string>* rows_ = nullptr;
};

} // namespace zuvex::app
