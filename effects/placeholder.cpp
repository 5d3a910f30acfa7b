// Filled in as the effects land.
