import QtQuick
import Quorvel

// The details sheet's placeholder while its entry loads.
Rectangle {
    objectName: "orderInfoShimmerLoading"
    color: Theme.styles.scaffoldBackground
    ShimmerLoading {
        anchors.fill: parent
        margin: 0
        lightPicture: "assets/icons/single_order_history_shimmer.png"
        darkPicture: "assets/icons/single_order_history_shimmer_dark.png"
    }
}
