# Present value screen: single payments (columns 0-2) and periodic payments (3-8) from
# row 3; the program adds the present value lines and their headings below them.
range 0 0 15 4095
width 0 10
width 1 12
width 2 12
width 3 10
width 4 10
width 5 6
width 6 11
width 7 8
width 8 12
label 0 0 ' PRESENT VALUE SCREEN
label 0 1 ' Single payments
label 3 1 ' Periodic payments
label 0 2 ^ Date
label 1 2 ^ Amount
label 2 2 ^ Value
label 3 2 ^ From
label 4 2 ^ Through
label 5 2 ^ PerYr
label 6 2 ^ Amount
label 7 2 ^ COLA%
label 8 2 ^ Value
