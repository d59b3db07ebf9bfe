#pragma once

#include "constants/filter_enums.h"
#include "models/branch/branch_model.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

class QQmlEngine;
class QJSEngine;

// The platforms the board filter offers: BOLT and WOLT only where the branch
// is subscribed to them.
std::vector<PlatformFilterType> platformFilterChoices(const std::optional<BranchModel>& branch);

// The choices of the board's filter popup, each as { name, label } with its
// translation key as label.
class BoardFilterChoices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static BoardFilterChoices* create(QQmlEngine*, QJSEngine*);

    // For the current branch, as it is now.
    Q_INVOKABLE QVariantList platformChoices() const;
    Q_INVOKABLE QVariantList paymentStatusChoices() const;
    Q_INVOKABLE QVariantList modeChoices() const;

private:
    using QObject::QObject;
};
