import QtQuick
import Quorvel

// The one search field of both tabs: every change of the text reaches the action at once.
CustomTextField {
    id: root
    property var textChangeAction: null

    objectName: "editMenuSearchField"
    hint: qsTr("keywords.search")
    prefixIcon: "assets/icons/Search-two-tone.png"
    filled: true
    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
    onChanged: text => { if (root.textChangeAction) root.textChangeAction(text) }
}
