#pragma once

#include "models/branch/branch_model.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The signed-in session. Here only what the route guard and printing need: the
// current user, none while nobody is signed in, and the current branch.
class AuthState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the service locator")
    Q_PROPERTY(QVariant currentUser READ currentUser NOTIFY currentUserChanged)
public:
    using QObject::QObject;

    QVariant currentUser() const { return m_currentUser; }
    bool hasCurrentUser() const { return m_currentUser.isValid(); }
    void setCurrentUser(const QVariant& user) {
        m_currentUser = user;
        emit currentUserChanged();
    }

    // The branch the session works in (printing reads its stations and printer texts).
    const std::optional<BranchModel>& currentBranch() const { return m_currentBranch; }
    void setCurrentBranch(std::optional<BranchModel> branch) {
        m_currentBranch = std::move(branch);
        emit currentBranchChanged();
    }

signals:
    void currentUserChanged();
    void currentBranchChanged();

private:
    QVariant m_currentUser;
    std::optional<BranchModel> m_currentBranch;
};
