import QtQuick
import Quorvel

// The shift tab's loading placeholder.
PictureShimmer {
    lightAsset: "assets/icons/shimmer_shift.png"
    darkAsset: "assets/icons/shimmer_shift_dark.png"
}
