import QtQuick
import QtQuick.Controls.Basic
import Quorvel

// The account login form of the start page.
Item {
    id: root
    objectName: "loginPage"
    property LoginState loginState

    LoginFormState {
        id: form
        loginState: root.loginState
        onSucceeded: {
            usernameField.text = "";
            passwordField.text = "";
        }
    }

    function submit() {
        UiUtils.hideKeyboard();
        form.submit();
    }

    Flickable {
        anchors.fill: parent
        contentHeight: content.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: parent.width
            Item { width: 1; height: root.height * 0.15 }
            LogoWidget { anchors.horizontalCenter: parent.horizontalCenter }
            Item { width: 1; height: 32 }
            Rectangle {
                id: card
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(364, root.width - 32)
                height: cardColumn.implicitHeight + 48
                radius: 20
                color: Theme.colors.cardBackground

                Column {
                    id: cardColumn
                    x: 24
                    y: 24
                    width: card.width - 48
                    spacing: 16
                    StyledText {
                        text: qsTr("loginPage.login")
                        textStyle: Theme.text.headlineSmall
                    }
                    CustomTextField {
                        id: usernameField
                        objectName: "usernameField"
                        width: parent.width
                        label: qsTr("loginPage.username")
                        prefixIcon: "assets/icons/2-User-two-tone.png"
                        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                        onChanged: text => root.loginState.username = text
                        onEditingComplete: passwordField.inputItem.forceActiveFocus()
                    }
                    CustomTextField {
                        id: passwordField
                        objectName: "passwordField"
                        width: parent.width
                        label: qsTr("loginPage.password")
                        prefixIcon: "assets/icons/Lock-two-tone.png"
                        obscureText: root.loginState.obscureText
                        suffixIcon: root.loginState.obscureText ? "assets/icons/Show-two-tone.png"
                                                                : "assets/icons/Hide-two-tone.png"
                        inputMethodHints: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                        onChanged: text => root.loginState.setPassword(text)
                        onSuffixTapped: root.loginState.toggleObscureText()
                        onEditingComplete: if (form.canSubmit) root.submit()
                    }
                    LoadingButton {
                        objectName: "loginButton"
                        width: parent.width
                        fullWidth: true
                        text: qsTr("loginPage.login")
                        isLoading: form.loadingState.isLoading
                        isDisabled: !form.canSubmit
                        pressAction: root.submit
                    }
                }
            }
            Item { width: 1; height: root.height * 0.15 }
            PoweredByText { anchors.horizontalCenter: parent.horizontalCenter }
            Item { width: 1; height: 8 }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                // The words come from the translation files (with the link's underline), never from data.
                text: qsTr("loginPage.privacyConsent")
                textFormat: Text.StyledText
                font: Theme.text.bodySmall.font
                color: Theme.colors.lightColor1
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: PrivacyPolicy.open()
                }
            }
            Item { width: 1; height: 24 }
        }
    }

    LocalizationButton {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 24
    }
}
