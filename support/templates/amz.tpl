# Amortization screen: the loan terms on row 2; the program adds the option blocks, the
# payoff check and the schedule below.
range 0 0 15 4095
width 0 13
width 1 11
width 2 10
width 3 11
width 4 11
width 5 11
width 6 12
width 7 13
width 8 9
width 9 9
label 0 0 ' AMORTIZATION SCREEN
label 0 1 ^ Amount Borrowed
label 1 1 ^ Loan Date
label 2 1 ^ Loan Rate %
label 3 1 ^ 1st Pmt Date
label 4 1 ^ #of Pds
label 5 1 ^ Last Pmt Date
label 6 1 ^ Pmts /Yr
label 7 1 ^ Payment
label 8 1 ^ Pts
label 9 1 ^ APR %
