import QtQuick
import Quorvel

// A section's loading placeholder: each section but the board has its own; the board shows the
// shared shimmer over a picture of an empty board.
Item {
    id: root
    property int sectionIndex: 0

    Loader {
        anchors.fill: parent
        sourceComponent: [boardShimmer, editMenuShimmer, historyShimmer, shiftShimmer, printersShimmer,
                          settingsLoading][root.sectionIndex]
    }
    Component {
        id: editMenuShimmer
        ShimmerEditMenu {}
    }
    Component {
        id: historyShimmer
        ShimmerOrderHistory {}
    }
    Component {
        id: shiftShimmer
        ShimmerLoadingShift {}
    }
    Component {
        id: printersShimmer
        ShimmerPrinterLoading {}
    }
    Component {
        id: settingsLoading
        SettingsLoadingWidget {
            objectName: "settingsLoading"
        }
    }
    Component {
        id: boardShimmer
        ShimmerLoading {
            lightPicture: "assets/icons/shimmer.png"
            darkPicture: "assets/icons/shimmer_dark.png"
        }
    }
}
