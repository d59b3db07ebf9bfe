import Quorvel

SectionAppBar {
    title: "dashboardPage.shift"
}
