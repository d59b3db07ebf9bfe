import QtQuick
import Quorvel

// A section's loading placeholder: the edit-menu and shift sections have their own; the others
// show the shared shimmer with their section's picture where one exists.
Item {
    id: root
    property int sectionIndex: 0

    Loader {
        anchors.fill: parent
        sourceComponent: root.sectionIndex === 1 ? editMenuShimmer : root.sectionIndex === 3 ? shiftShimmer : sharedShimmer
    }
    Component {
        id: editMenuShimmer
        ShimmerEditMenu {}
    }
    Component {
        id: shiftShimmer
        ShimmerLoadingShift {}
    }
    Component {
        id: sharedShimmer
        ShimmerLoading {
            lightPicture: ["assets/icons/shimmer.png", "",
                           "assets/icons/single_order_history_shimmer.png", "", "assets/icons/shimmer_printer.png",
                           "assets/icons/shimmer.png"][root.sectionIndex]
            darkPicture: ["assets/icons/shimmer_dark.png", "",
                          "assets/icons/single_order_history_shimmer_dark.png", "", "assets/icons/printer_shimmer_dark.png",
                          "assets/icons/shimmer_dark.png"][root.sectionIndex]
        }
    }
}
