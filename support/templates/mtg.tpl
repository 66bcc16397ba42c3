# Mortgage screen: the alternatives from row 3, one a row.
range 0 0 15 4095
width 0 12
width 1 8
width 2 7
width 3 11
width 4 11
width 5 5
width 6 9
width 7 10
width 8 11
width 9 8
width 10 11
label 0 0 ' MORTGAGE SCREEN
label 2 1 ^ %
label 3 1 ^ Cash
label 4 1 ^ Amount
label 6 1 ^ Loan
label 7 1 ^ Monthly
label 8 1 ^ Monthly
label 9 1 ^ Balloon
label 10 1 ^ Balloon
label 0 2 ^ Price
label 1 2 ^ Pts
label 2 2 ^ Down
label 3 2 ^ Required
label 4 2 ^ Borrowed
label 5 2 ^ Yrs
label 6 2 ^ Rate
label 7 2 ^ Tax+Ins
label 8 2 ^ Total
label 9 2 ^ Yrs
label 10 2 ^ Amount
