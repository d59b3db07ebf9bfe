import QtQuick
import Quorvel

// A tab of the new-order screen: never marked as selected.
TabBarLabel {
    isSelected: false
    barWidth: 74
    sidePadding: 26
}
