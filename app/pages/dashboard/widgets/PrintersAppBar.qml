import Quorvel

SectionAppBar {
    title: "dashboardPage.printers"
}
