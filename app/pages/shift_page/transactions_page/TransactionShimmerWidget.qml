import QtQuick
import Quorvel

// The operations page's placeholder while it loads.
ShimmerLoading {
    margin: 0
    lightPicture: "assets/icons/operation_managment_shimmer.png"
    darkPicture: "assets/icons/operation_managment_shimmer_dark.png"
}
