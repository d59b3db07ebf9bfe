import QtQuick
import Quorvel

// The operations page's placeholder while it loads.
PictureShimmer {
    lightAsset: "assets/icons/operation_managment_shimmer.png"
    darkAsset: "assets/icons/operation_managment_shimmer_dark.png"
}
