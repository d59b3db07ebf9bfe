#pragma once

#include "models/menu/option_dto.h"
#include "utils/keyed_list_model.h"

#include <QtQml/qqmlregistration.h>

// An option tile of the edit-menu grid: the ingredient's option and whether
// its status change is under way.
struct EditMenuOptionRow {
    OptionDto option;
    bool busy = false;
    bool operator==(const EditMenuOptionRow&) const = default;
};

// The edit-menu grid's option tiles, keyed by option id.
class EditMenuOptionModel : public KeyedListModel<EditMenuOptionRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by EditMenuState")
public:
    enum Role {
        OptionIdRole = Qt::UserRole + 1,
        NameRole,
        // "Active" or "Inactive".
        StatusRole,
        BusyRole,
    };

    explicit EditMenuOptionModel(QObject* parent = nullptr);


    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    std::int64_t keyOf(const EditMenuOptionRow& row) const override { return row.option.id; }
};
