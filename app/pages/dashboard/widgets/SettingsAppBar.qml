import Quorvel

SectionAppBar {
    title: "dashboardPage.settings"
}
