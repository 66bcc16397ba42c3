# Investment screen: deposits from row 3; the program writes the withdrawals and the rates
# below them with their headings.
range 0 0 15 4095
width 0 10
width 1 12
width 2 10
width 3 10
width 4 10
width 5 6
width 6 12
width 7 10
label 0 0 ' INVESTMENT SCREEN
label 0 1 ' Deposits: single
label 3 1 ' Deposits: periodic
label 0 2 ^ Date
label 1 2 ^ Amount
label 2 2 ^ Dollars
label 3 2 ^ From
label 4 2 ^ Through
label 5 2 ^ PrYr
label 6 2 ^ Amount
label 7 2 ^ Dollars
