/*
 * Checks how names are shortened for display and what AuthState derives from its current user and
 * branch. Permissions and the short name follow setCurrentUser, delivery zones follow
 * setCurrentBranch, and before either is set the views answer with empty or false.
 */
#include "store/auth/auth_state.h"

#include <gtest/gtest.h>

namespace {

TEST(ShortName, FirstNameAndTheFirstCharacterOfTheLastName) {
    struct Case {
        std::optional<std::string> first, last;
        const char* expected;
    };
    // The dot and the space before it are written even without a last name, so "Mari" alone gives
    // "Mari ." and a missing first name leaves a leading space.
    const Case cases[] = {
        {"Mari", "Maasikas", "Mari M."},
        {"Mari", "", "Mari ."},
        {"Mari", std::nullopt, "Mari ."},
        {std::nullopt, "Kask", " K."},
        // A letter with a combining accent is one character to the reader.
        {"Ann", "E\xcc\x81rik", "Ann E\xcc\x81."},
        {"Олег", "Шевченко", "Олег Ш."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortName(c.first, c.last).toStdString(), c.expected);
}

TEST(AuthStateValues, DerivedViewsFollowTheSetters) {
    AuthState auth;
    EXPECT_TRUE(auth.deliveryZones().empty());
    EXPECT_FALSE(auth.hasSwitchPermission());
    EXPECT_FALSE(auth.currentUserHasPermission(QStringLiteral("VIEW_POS_SESSIONS")));

    UserModel user;
    user.id = 5;
    user.firstName = "Demo";
    user.lastName = "Manager";
    // One permission is granted, so the check for VIEW_POS_SESSIONS must stay false after the user
    // is set.
    user.permissions =
        ImmList<PermissionModel>({PermissionModel{1, PermissionType::MANAGE_SWITCH_USER, "Pos"}});
    auth.setCurrentUser(user);
    EXPECT_TRUE(auth.hasSwitchPermission());
    EXPECT_FALSE(auth.currentUserHasPermission(QStringLiteral("VIEW_POS_SESSIONS")));
    // A name that matches no permission type answers false and does not throw.
    EXPECT_FALSE(auth.currentUserHasPermission(QStringLiteral("no such permission")));
    EXPECT_EQ(auth.currentUserShortName(), QStringLiteral("Demo M."));

    BranchModel branch;
    branch.id = 1;
    branch.name = "Demo";
    branch.deliveryZones = ImmList<DeliveryZoneModel>({DeliveryZoneModel{}});
    auth.setCurrentBranch(branch);
    EXPECT_EQ(auth.deliveryZones().size(), 1u);
    EXPECT_TRUE(auth.canPrint());
    // The main user was never set and prints as null, while the set user and branch print in full.
    const QString text = auth.toString();
    for (const char* part : {"canPrint: true", "mainUser: null", "currentUser: UserModel",
                             "currentBranch: BranchModel", "deliveryZones: [DeliveryZoneModel"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part;
}

} // namespace
