#include "app/GameListModel.h"

#include "codec/SjisCodec.h"

#include <limits>

namespace zuvex::app {

void GameListModel::setRows(const std::vector<std::string>* rows) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

int GameListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || rows_ == nullptr)
        return 0;
    // A list view counts rows in int; a file cannot hold more games than that anyway.
    const std::size_t n = rows_->size();
    return n > static_cast<std::size_t>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max()
               : static_cast<int>(n);
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || rows_ == nullptr || !index.isValid() || index.row() < 0 ||
        static_cast<std::size_t>(index.row()) >= rows_->size())
        return {};
    return codec::fromSjis((*rows_)[static_cast<std::size_t>(index.row())]);
}

} // namespace zuvex::app
