import Quorvel

SectionAppBar {
    title: "dashboardPage.editMenu"
}
