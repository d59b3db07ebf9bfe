import QtQuick
import QtQuick.Controls
import Quorvel

// Shown when the privacy-policy document cannot be opened: the address to copy.
Dialog {
    anchors.centerIn: Overlay.overlay
    modal: true
    closePolicy: Popup.NoAutoClose
    visible: PrivacyPolicy.fallbackVisible
    title: "Could not open Terms of Service and Privacy Policy"

    Column {
        spacing: 0
        Item { width: 1; height: 20 }
        Label {
            text: "please copy link and open manually in browser"
            textFormat: Text.PlainText
        }
        TextField {
            readOnly: true
            selectByMouse: true
            width: 420
            text: PrivacyPolicy.address
        }
    }

    footer: DialogButtonBox {
        Button {
            focusPolicy: Qt.NoFocus
            flat: true
            text: qsTr("keywords.ok")
            onClicked: PrivacyPolicy.closeFallback()
        }
    }
}
