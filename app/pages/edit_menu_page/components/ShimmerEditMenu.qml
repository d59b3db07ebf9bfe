import Quorvel

// The edit-menu section's loading placeholder: its picture under the shimmer sweep.
ShimmerLoading {
    objectName: "shimmerEditMenu"
    lightPicture: "assets/icons/shimmer_edit_menu.png"
    darkPicture: "assets/icons/shimmer_edit_menu_dark.png"
}
