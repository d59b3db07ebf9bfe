import QtQuick
import Quorvel

// The products tab's label: "products" and the number of rows of the in-preparation tally.
BoardTab {
    title: qsTr("editMenuPage.products")
}
