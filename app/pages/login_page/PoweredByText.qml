import QtQuick
import Quorvel

// The credit line under the login form and the PIN cards; the product's name and domain stand as
// they are in every language.
Row {
    spacing: 4
    StyledText {
        text: qsTr("loginPage.poweredBy")
        textStyle: Theme.text.bodyMedium
        color: Theme.colors.lightColor1
    }
    StyledText {
        text: "QuorVel"
        textStyle: Theme.text.bodyMedium
        color: Theme.colors.textColor
        font.weight: Font.Bold
    }
    StyledText {
        text: "quorvel.ee"
        textStyle: Theme.text.bodyMedium
        color: Theme.colors.lightText
    }
}
