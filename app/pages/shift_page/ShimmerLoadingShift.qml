import QtQuick
import Quorvel

// The shift tab's loading placeholder.
ShimmerLoading {
    margin: 0
    lightPicture: "assets/icons/shimmer_shift.png"
    darkPicture: "assets/icons/shimmer_shift_dark.png"
}
