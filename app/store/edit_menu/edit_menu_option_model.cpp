/*
 * Serves the option rows to views by role, with names in the current language that refresh when
 * the language changes.
 */
#include "store/edit_menu/edit_menu_option_model.h"

#include "providers/translation/translation_service.h"

EditMenuOptionModel::EditMenuOptionModel(QObject* parent) : KeyedListModel(parent) {
    // Passing this as context ends the connection with the model, which the service may outlive.
    connect(&TranslationService::instance(), &TranslationService::localeChanged, this, [this] {
        // Names alone depend on the language. An empty model is skipped, since its last row would
        // be -1.
        if (count() > 0)
            emit dataChanged(index(0), index(count() - 1), {NameRole});
    });
}

QVariant EditMenuOptionModel::data(const QModelIndex& index, int role) const {
    const EditMenuOptionRow* row = rowAt(index);
    if (!row)
        return {};
    switch (role) {
    case OptionIdRole:
        return QVariant::fromValue<qint64>(row->option.id);
    case NameRole:
        return QString::fromStdString(
            row->option.name(TranslationService::instance().languageCode().toStdString()));
    case StatusRole:
        return QString::fromStdString(enumName(row->option.status));
    case BusyRole:
        return row->busy;
    default:
        return {};
    }
}

QHash<int, QByteArray> EditMenuOptionModel::roleNames() const {
    return {{OptionIdRole, "optionId"}, {NameRole, "name"}, {StatusRole, "status"}, {BusyRole, "busy"}};
}
