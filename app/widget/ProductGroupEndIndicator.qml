import QtQuick
import Quorvel

// The thin bar that closes a course's lines in an order card's inline text.
Rectangle {
    implicitWidth: 2
    implicitHeight: 20
    width: implicitWidth
    height: implicitHeight
    color: Theme.colors.lightColor1
}
