import Quorvel

SectionAppBar {
    title: "dashboardPage.orderHistory"
}
