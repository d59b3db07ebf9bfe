import QtQuick
import Quorvel

// A section's loading placeholder: the edit-menu, history and shift sections have their own;
// the others show the shared shimmer with their section's picture.
Item {
    id: root
    property int sectionIndex: 0

    Loader {
        anchors.fill: parent
        sourceComponent: [sharedShimmer, editMenuShimmer, historyShimmer, shiftShimmer, sharedShimmer,
                          sharedShimmer][root.sectionIndex]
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
        id: sharedShimmer
        ShimmerLoading {
            lightPicture: root.sectionIndex === 4 ? "assets/icons/shimmer_printer.png" : "assets/icons/shimmer.png"
            darkPicture: root.sectionIndex === 4 ? "assets/icons/printer_shimmer_dark.png" : "assets/icons/shimmer_dark.png"
        }
    }
}
