# Arbitrary loan screen: the origination on row 3; the program adds the payments table.
range 0 0 15 4095
width 0 12
width 1 10
width 2 10
width 3 12
width 4 12
width 5 12
width 6 13
width 7 11
label 0 0 ' ARBITRARY LOAN SCREEN
label 0 1 ' Loan origination
label 0 2 ^ Amount
label 1 2 ^ Date
label 2 2 ^ Loan Rate
label 3 2 ^ Method
label 4 2 ^ Per Yr
label 5 2 ^ First Pmt
